// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
#include "antenna_dlg.h"

#include <QAccessible>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSaveFile>
#include <QShortcut>
#include <QWidget>

#include <cerrno>
#include <cstring>

#include "choice_menus.h"
#include "dialog_number.h"
#include "help_about.h"
#include "report.h"
#include "resource.h"

using namespace dlg;

namespace {

const InputField* FieldOf(int id) {
    for (const InputField& f : kInputFields)
        if (f.controlId == id) return &f;
    return nullptr;
}

QString Utf8(const char* s) { return QString::fromUtf8(s); }

// Caption and unit of each result field, for screen readers.
struct ResultRow {
    int id;
    const char* caption;
    const char* standardUnit;
    const char* metricUnit;
};
constexpr ResultRow kResultRows[] = {
    {IDC_BANDWIDTH, "Bandwidth", "kHz", "kHz"},
    {IDC_CAP_VALUE, "Capacitor Value", "pF", "pF"},
    {IDC_CAP_VOLTAGE, "Capacitor Voltage", "kV", "kV"},
    {IDC_WAVELENGTH, "Conductor Wavelength", "lambda", "lambda"},
    {IDC_EFFICIENCY, "Efficiency", "%", "%"},
    {IDC_INDUCTANCE, "Inductance", "\u00b5H", "\u00b5H"},
    {IDC_REACTANCE, "Inductive Reactance", "ohms", "ohms"},
    {IDC_LOOP_AREA, "Loop Area", "feet\u00b2", "meters\u00b2"},
    {IDC_LOOP_DIAMETER, "Loop Diameter", "feet", "meters"},
    {IDC_Q, "Loop Q Value", "Qres", "Qres"},
    {IDC_RADIATION_RESISTANCE, "Radiation Resistance", "ohms", "ohms"},
    {IDC_LOSS_RESISTANCE, "Resistance Loss", "ohms", "ohms"},
};

// The radio buttons by group, in template order, with the group's caption.
struct RadioChoice {
    int id;
    const char* group;
};
constexpr RadioChoice kRadioChoices[] = {
    {IDC_STANDARD, "Units"}, {IDC_METRIC, "Units"},     {IDC_OCTAGON, "Shape"},
    {IDC_CIRCLE, "Shape"},   {IDC_SQUARE, "Shape"},     {IDC_COPPER, "Material"},
    {IDC_ALUMINUM, "Material"},
};

// Writes the report into a file being saved, unbuffered, and remembers a
// short write: QSaveFile (Qt 6.4) commits a file cut short by a full disk
// or a size limit as if it were complete, so the check has to be here.
class SaveFileSink final : public ByteSink {
public:
    explicit SaveFileSink(QSaveFile& file) : m_file(file) {}
    void Write(std::string_view bytes) override {
        if (!m_failure.isEmpty()) return;
        const auto size = static_cast<qint64>(bytes.size());
        errno = 0;
        if (m_file.write(bytes.data(), size) != size) {
            const int err = errno;
            m_failure = err ? QString::fromLocal8Bit(std::strerror(err)) : m_file.errorString();
        }
    }
    const QString& failure() const { return m_failure; }

private:
    QSaveFile& m_file;
    QString m_failure;
};

}  // namespace

CAntennaDlg::CAntennaDlg(QWidget* parent)
    : CDialog(MainDialogTemplate(), parent),
      m_hIcon(LoadIconResource("128")),
      m_loop(std::make_unique<CLoopAntenna>()) {
    OnClicked(IDC_SQUARE, &CAntennaDlg::OnSquare);
    OnClicked(IDC_CIRCLE, &CAntennaDlg::OnCircle);
    OnClicked(IDC_OCTAGON, &CAntennaDlg::OnOctagon);
    OnClicked(IDC_COPPER, &CAntennaDlg::OnCopper);
    OnClicked(IDC_ALUMINUM, &CAntennaDlg::OnAluminum);
    OnClicked(IDC_STANDARD, &CAntennaDlg::OnStandard);
    OnClicked(IDC_METRIC, &CAntennaDlg::OnMetric);
    OnClicked(IDC_SAVE, &CAntennaDlg::OnSaveButton);
    OnClicked(IDC_HELP_BUTTON, &CAntennaDlg::OnHelpButton);
    m_lastPass = static_cast<const LoopDialogData&>(*this);
}

CAntennaDlg::~CAntennaDlg() = default;

void CAntennaDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // Each number is checked against its range as soon as it is read.
    const auto number = [pDX](int id, double& value) {
        const InputField& field = *FieldOf(id);
        DDX_Text(pDX, id, value);
        DDV_MinMaxDouble(pDX, value, field.minimum, field.maximum);
    };
    number(IDC_FREQUENCY, m_frequency);
    number(IDC_POWER, m_power);
    number(IDC_DIAMETER_IN, m_conductorDiameterIn);
    DDX_Text(pDX, IDC_EFFICIENCY, m_efficiencyText);
    DDX_Text(pDX, IDC_LOOP_AREA, m_loopAreaText);
    DDX_Text(pDX, IDC_RADIATION_RESISTANCE, m_radiationResistanceText);
    DDX_Text(pDX, IDC_CAP_VALUE, m_capValueText);
    DDX_Text(pDX, IDC_CAP_VOLTAGE, m_capVoltageText);
    DDX_Text(pDX, IDC_Q, m_qText);
    DDX_Text(pDX, IDC_LOSS_RESISTANCE, m_lossResistanceText);
    DDX_Text(pDX, IDC_INDUCTANCE, m_inductanceText);
    DDX_Text(pDX, IDC_REACTANCE, m_reactanceText);
    DDX_Text(pDX, IDC_BANDWIDTH, m_bandwidthText);
    number(IDC_CIRCUMFERENCE_FT, m_circumferenceFt);
    DDX_Text(pDX, IDC_LOOP_DIAMETER, m_loopDiameterText);
    DDX_Text(pDX, IDC_WAVELENGTH, m_wavelengthText);
    number(IDC_CIRCUMFERENCE_M, m_circumferenceM);
    number(IDC_DIAMETER_MM, m_conductorDiameterMm);
}

bool CAntennaDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    if (QMenu* sysMenu = GetSystemMenu()) {
        AddChoiceMenus(*this, *sysMenu);
        AddWindowMenuKey(*this, *sysMenu);
        const QString about = Utf8(LoadString(IDS_ABOUTBOX));
        if (!about.isEmpty()) {
            sysMenu->addSeparator();
            sysMenu->addAction(about, this, [this] { OnSysCommand(IDM_ABOUTBOX, 0); });
        }
    }

    setWindowIcon(m_hIcon);

    CheckDlgButton(IDC_OCTAGON, true);
    CheckDlgButton(IDC_STANDARD, true);
    CheckDlgButton(IDC_COPPER, true);

    DescribeControls();
    // F1 has no help file to show; the help dialog is the program's help.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &CAntennaDlg::OnHelpButton);

    OnOK();
    return true;
}

void CAntennaDlg::DescribeControls() {
    for (const InputField& f : kInputFields) {
        QWidget* w = GetDlgItem(f.controlId);
        w->setToolTip(QStringLiteral("%1 to %2 %3")
                          .arg(QString::fromStdString(FormatDialogDouble(f.minimum)),
                               QString::fromStdString(FormatDialogDouble(f.maximum)),
                               Utf8(f.unit)));
        w->setAccessibleName(QStringLiteral("%1, %2").arg(Utf8(f.caption), Utf8(f.unit)));
    }
    DescribeRadioButtons();
    DescribeUnitDependentResults();
}

void CAntennaDlg::DescribeUnitDependentResults() {
    // A screen reader reads a result by its name alone: caption, the value
    // shown and its unit. The unit is that of the pass that computed the
    // value, which a refused unit switch leaves behind the new labels.
    for (const ResultRow& row : kResultRows) {
        const char* unit = m_lastPass.m_metricSelected ? row.metricUnit : row.standardUnit;
        const QString value = GetDlgItemText(row.id).trimmed();
        GetDlgItem(row.id)->setAccessibleName(
            value.isEmpty() ? QStringLiteral("%1, %2").arg(Utf8(row.caption), Utf8(unit))
                            : QStringLiteral("%1, %2 %3").arg(Utf8(row.caption), value, Utf8(unit)));
    }
}

void CAntennaDlg::DescribeRadioButtons() {
    // The radio buttons are drawn inside their group box but are not its
    // children; the name carries the group's caption instead.
    for (const RadioChoice& c : kRadioChoices)
        GetDlgItem(c.id)->setAccessibleName(
            QStringLiteral("%1, %2").arg(Utf8(c.group), GetDlgItemText(c.id)));
}

void CAntennaDlg::OnOK() {
    if (!UpdateData(true)) return;
    const bool tooLarge = RunCalculation(*this, *m_loop);
    m_lastPass = static_cast<const LoopDialogData&>(*this);
    UpdateData(false);
    DescribeUnitDependentResults();
    if (tooLarge)
        MessageBox(Utf8(kTooLargeWarningText), Utf8(kTooLargeWarningCaption), MB_ICONEXCLAMATION);
}

QString CAntennaDlg::NotANumberText(int id) {
    if (const InputField* f = FieldOf(id))
        return QString::fromStdString(NotANumberMessage(*f, m_metricSelected != 0));
    return CDialog::NotANumberText(id);
}

QString CAntennaDlg::OutOfRangeText(int id, double minVal, double maxVal) {
    if (const InputField* f = FieldOf(id))
        return QString::fromStdString(ValidationMessage(*f, m_metricSelected != 0));
    return CDialog::OutOfRangeText(id, minVal, maxVal);
}

void CAntennaDlg::OnStandard() {
    if (m_standardSelected) return;
    SwitchUnits(false);
}

void CAntennaDlg::OnMetric() {
    if (m_metricSelected) return;
    SwitchUnits(true);
}

void CAntennaDlg::SwitchUnits(bool metric) {
    m_metricSelected = metric ? 1 : 0;
    m_standardSelected = metric ? 0 : 1;
    m_loop->m_metricUnits = metric;
    GetDlgItem(IDC_CIRCUMFERENCE_FT)->setVisible(!metric);
    GetDlgItem(IDC_DIAMETER_IN)->setVisible(!metric);
    GetDlgItem(IDC_CIRCUMFERENCE_M)->setVisible(metric);
    GetDlgItem(IDC_DIAMETER_MM)->setVisible(metric);
    SetDlgItemText(IDC_CIRC_UNIT, metric ? QStringLiteral("meters") : QStringLiteral("feet"));
    SetDlgItemText(IDC_DIA_UNIT, metric ? QStringLiteral("mm") : QStringLiteral("inches"));
    SetDlgItemText(IDC_AREA_UNIT,
                   metric ? QStringLiteral("meters\u00b2") : QStringLiteral("feet\u00b2"));
    SetDlgItemText(IDC_LOOP_DIAMETER_UNIT,
                   metric ? QStringLiteral("meters") : QStringLiteral("feet"));
    DescribeUnitDependentResults();
    OnOK();
}

void CAntennaDlg::OnOctagon() {
    m_loop->m_shape = 1;
    OnOK();
}

void CAntennaDlg::OnCircle() {
    m_loop->m_shape = 2;
    OnOK();
}

void CAntennaDlg::OnSquare() {
    m_loop->m_shape = 3;
    OnOK();
}

void CAntennaDlg::OnCopper() {
    m_loop->m_copper = true;
    OnOK();
}

void CAntennaDlg::OnAluminum() {
    m_loop->m_copper = false;
    OnOK();
}

void CAntennaDlg::OnSaveButton() {
    SaveFileRequest request;
    request.defaultSuffix = QStringLiteral("txt");
    request.nameFilters = {QStringLiteral("Text File(*.txt)"), QStringLiteral("All Files (*.*)")};
    request.selectedFilter = 0;
    request.confirmOverwrite = true;
    const QString path = PromptSaveFileName(this, request);
    if (path.isEmpty()) return;

    // The old file stays as it was until the new one is complete.
    QSaveFile file(path);
    QString reason;
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        // QSaveFile would rename its new file over a device or pipe, which
        // root is allowed to do: /dev/full would be gone.
        reason = QStringLiteral("It is a device or other special file, not a regular file.");
    } else if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        reason = file.errorString();
    } else {
        SaveFileSink sink(file);
        WriteSpecificationReport(m_lastPass, sink);
        if (!sink.failure().isEmpty()) {
            reason = sink.failure();
            file.cancelWriting();
        } else if (!file.commit()) {
            reason = file.errorString();
        }
    }
    if (reason.isEmpty()) return;
    MessageBox(QStringLiteral("The design could not be saved to %1.\n%2")
                   .arg(QDir::toNativeSeparators(path), reason),
               appName(), MB_ICONEXCLAMATION);
}

void CAntennaDlg::OnHelpButton() {
    auto help = std::make_unique<CHelpDlg>(nullptr);
    help->DoModal();
}

void CAntennaDlg::OnSysCommand(unsigned id, long lParam) {
    if ((id & 0xFFF0u) == IDM_ABOUTBOX) {
        CAboutDlg about;
        about.DoModal();
        return;
    }
    CDialog::OnSysCommand(id, lParam);
}

bool CAntennaApp::InitInstance() {
    CAntennaDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return false;
}
