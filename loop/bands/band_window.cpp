// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The "Across the Bands" window: table, summary and chart of the design of
// the last completed pass, with its CSV to copy or save.
#include "bands/band_window.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPushButton>
#include <QScatterSeries>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <type_traits>
#include <utility>

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Column headings on two lines, so the table fits beside the chart; screen
// readers get the one-line titles of the core.
// clang-format off
constexpr const char* kShownTitles[] = {
    "Band", "Low\nMHz", "High\nMHz", "Capacitor\nat low pF", "Capacitor\nat high pF",
    "Capacitor\nkV", "Peak\nkV", "Efficiency\n%", "Efficiency\ndB", "Bandwidth kHz\n(half-power)",
    "2:1 SWR\nbandwidth kHz", "Q", "Conductor\nwavelength", "Too\nlarge"};
// clang-format on
static_assert(std::size(kShownTitles) == std::size(kBandColumnTitles));
constexpr int kColumns = static_cast<int>(std::size(kBandColumnTitles));

// Efficiency and capacitor lines keep their hue in light and dark palettes.
const QColor kEfficiencyColour(0x1f, 0x77, 0xd4);
const QColor kCapacitorColour(0xe0, 0x5a, 0x10);

QLineSeries* Line(std::initializer_list<QPointF> points) {
    auto* s = new QLineSeries;
    for (const QPointF& p : points) s->append(p);
    return s;
}

// A rectangle over the whole height of the efficiency axis.
QAreaSeries* Span(double from, double to) {
    auto* area = new QAreaSeries(Line({{from, 100}, {to, 100}}), Line({{from, 0}, {to, 0}}));
    // An area series does not own its edges; the chart deletes only the area.
    area->upperSeries()->setParent(area);
    area->lowerSeries()->setParent(area);
    return area;
}

}  // namespace

CBandWindow::CBandWindow(BandViewHost host)
    : CBandView(host.owner, Qt::Window), m_host(std::move(host)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Across the Bands"));

    m_design = new QLabel(this);
    m_design->setTextFormat(Qt::PlainText);

    m_table = new QTableWidget(static_cast<int>(std::size(kAmateurBands)), kColumns, this);
    m_table->setAccessibleName(QStringLiteral("Bands"));
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the buttons; the arrows move between cells.
    m_table->setTabKeyNavigation(false);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setWordWrap(false);
    for (int c = 0; c < kColumns; ++c) {
        auto* head = new QTableWidgetItem(QString::fromUtf8(kShownTitles[c]));
        head->setData(Qt::AccessibleTextRole, QString::fromUtf8(kBandColumnTitles[c]));
        head->setToolTip(QString::fromUtf8(kBandColumnTitles[c]));
        m_table->setHorizontalHeaderItem(c, head);
    }

    m_summary = new QLabel(this);
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setWordWrap(true);

    m_chart = new QChart;
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    m_chart->setMargins(QMargins(4, 4, 4, 4));
    m_chartView = new QChartView(m_chart, this);
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setFocusPolicy(Qt::NoFocus);
    m_chartView->setMinimumSize(560, 300);
    m_chartView->setAccessibleName(QStringLiteral("Chart of efficiency and tuning capacitor"));
    m_chartView->setAccessibleDescription(QStringLiteral(
        "Efficiency in percent and tuning capacitor in picofarads from 1 to 30 MHz"));

    m_copy = new QPushButton(QStringLiteral("&Copy"), this);
    m_save = new QPushButton(QStringLiteral("&Save as CSV..."), this);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    for (QPushButton* b : {m_copy, m_save, m_close}) b->setAutoDefault(false);
    m_copy->setToolTip(QStringLiteral("Copy the table as CSV (Ctrl+C)"));
    m_save->setToolTip(QStringLiteral("Save the table as a CSV file (Ctrl+S)"));
    connect(m_copy, &QPushButton::clicked, this, &CBandWindow::OnCopy);
    connect(m_save, &QPushButton::clicked, this, &CBandWindow::OnSaveAsCsv);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this,
            &CBandWindow::OnCopy);
    // The table would copy its current cell alone.
    m_table->installEventFilter(this);
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this,
            &CBandWindow::OnSaveAsCsv);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_copy);
    buttons->addWidget(m_save);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_design);
    layout->addWidget(m_table);
    layout->addWidget(m_summary);
    layout->addWidget(m_chartView, 1);
    layout->addLayout(buttons);

    setTabOrder(m_table, m_copy);
    setTabOrder(m_copy, m_save);
    setTabOrder(m_save, m_close);

    // The axes stay; the series are made anew for every design.
    auto* x = new QValueAxis;
    x->setRange(kCurveLowMHz, kCurveHighMHz);
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(0);
    x->setTickInterval(2);
    x->setLabelFormat(QStringLiteral("%g"));
    x->setTitleText(QStringLiteral("Frequency, MHz"));
    auto* efficiency = new QValueAxis;
    efficiency->setRange(0, 100);
    efficiency->setTickCount(6);
    efficiency->setLabelFormat(QStringLiteral("%g"));
    efficiency->setTitleText(QStringLiteral("Efficiency, %"));
    auto* capacitor = new QLogValueAxis;
    capacitor->setBase(10);
    capacitor->setLabelFormat(QStringLiteral("%g"));
    capacitor->setTitleText(QStringLiteral("Tuning capacitor, pF"));
    m_chart->addAxis(x, Qt::AlignBottom);
    m_chart->addAxis(efficiency, Qt::AlignLeft);
    m_chart->addAxis(capacitor, Qt::AlignRight);

    ApplyPalette();
    resize(std::max(sizeHint().width(), 820), 760);
}

CBandWindow::~CBandWindow() = default;

void CBandWindow::SetDesign(const LoopDesign& design) {
    m_shown = design;
    m_hasDesign = true;
    const BandTable table = MakeBandTable(design);
    m_csv = BandTableCsv(table);
    m_curves = MakeBandCurves(design);
    m_design->setText(Text(table.designLine));
    m_summary->setText(Text(table.summary));
    FillTable(table);
    FillChart(m_curves);
}

void CBandWindow::FillTable(const BandTable& table) {
    const QColor greyed = palette().color(QPalette::Disabled, QPalette::Text);
    for (int r = 0; r < static_cast<int>(table.rows.size()); ++r) {
        const BandRow& row = table.rows[static_cast<std::size_t>(r)];
        const std::vector<std::string> fields = BandRowFields(row);
        const QString reason = Text(TooLargeReason(row));
        const QString band = Text(fields[0]);
        for (int c = 0; c < kColumns; ++c) {
            const QString value = Text(fields[static_cast<std::size_t>(c)]);
            auto* item = new QTableWidgetItem(value);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                          : Qt::AlignRight | Qt::AlignVCenter);
            const QString column = QString::fromUtf8(kBandColumnTitles[c]);
            item->setData(Qt::AccessibleTextRole,
                          c == 0 ? QStringLiteral("%1: %2").arg(column, value)
                                 : QStringLiteral("%1, %2: %3").arg(band, column, value));
            if (row.tooLarge) {
                item->setForeground(greyed);
                item->setToolTip(reason);
                item->setData(Qt::AccessibleDescriptionRole, reason);
            }
            m_table->setItem(r, c, item);
        }
    }
    m_table->resizeColumnsToContents();
    m_table->resizeRowsToContents();
    // The whole table, without scrolling; the header's own height is not
    // known before it is first shown, its size hint is.
    const int frame = 2 * m_table->frameWidth();
    m_table->setFixedSize(m_table->horizontalHeader()->length() + frame,
                          m_table->horizontalHeader()->sizeHint().height() +
                              m_table->verticalHeader()->length() + frame);
}

void CBandWindow::FillChart(const BandCurves& curves) {
    m_chart->removeAllSeries();
    const QList<QAbstractAxis*> xs = m_chart->axes(Qt::Horizontal);
    QAbstractAxis* x = xs.value(0);
    QAbstractAxis* efficiency = nullptr;
    QLogValueAxis* capacitor = nullptr;
    for (QAbstractAxis* a : m_chart->axes(Qt::Vertical)) {
        if (auto* log = qobject_cast<QLogValueAxis*>(a))
            capacitor = log;
        else
            efficiency = a;
    }
    const QPalette pal = palette();
    const QColor text = pal.color(QPalette::WindowText);
    std::vector<QAbstractSeries*> unlisted;
    const auto add = [&](QAbstractSeries* s, QAbstractAxis* y, bool listed) {
        m_chart->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
        if (!listed) unlisted.push_back(s);
    };

    // Bands first, so the curves are drawn over them.
    QColor shade = pal.color(QPalette::Highlight);
    shade.setAlpha(60);
    int k = 0;
    for (const AmateurBand& band : kAmateurBands) {
        QAreaSeries* area = Span(band.lowMHz, band.highMHz);
        area->setBrush(shade);
        // A band narrower than a pixel still shows as its outline.
        area->setPen(QPen(shade, 1));
        add(area, efficiency, false);
        auto* name = new QScatterSeries;
        // Staggered, so the names of the close low bands do not overlap.
        name->append((band.lowMHz + band.highMHz) / 2, k++ % 2 ? 86 : 94);
        name->setMarkerSize(1);
        name->setColor(Qt::transparent);
        name->setBorderColor(Qt::transparent);
        name->setPointLabelsFormat(QString::fromUtf8(band.name));
        name->setPointLabelsVisible(true);
        name->setPointLabelsClipping(false);
        name->setPointLabelsColor(text);
        name->setPointLabelsFont(font());
        add(name, efficiency, false);
    }

    if (curves.tooLargeFromMHz > 0) {
        const double from = curves.tooLargeFromMHz;
        QAreaSeries* beyond = Span(from, kCurveHighMHz);
        QColor hatch = pal.color(QPalette::WindowText);
        hatch.setAlpha(70);
        beyond->setBrush(QBrush(hatch, Qt::BDiagPattern));
        beyond->setPen(Qt::NoPen);
        add(beyond, efficiency, false);
        QLineSeries* edge = Line({{from, 0}, {from, 100}});
        edge->setName(QStringLiteral("0.333 wavelength"));
        edge->setPen(QPen(text, 1.5, Qt::DashLine));
        add(edge, efficiency, true);
        auto* label = new QScatterSeries;
        label->append((from + kCurveHighMHz) / 2, 50);
        label->setMarkerSize(1);
        label->setColor(Qt::transparent);
        label->setBorderColor(Qt::transparent);
        label->setPointLabelsFormat(QStringLiteral("too large"));
        label->setPointLabelsVisible(true);
        label->setPointLabelsClipping(false);
        label->setPointLabelsColor(text);
        QFont bold = font();
        bold.setBold(true);
        label->setPointLabelsFont(bold);
        add(label, efficiency, false);
    }

    auto* eff = new QLineSeries;
    eff->setName(QStringLiteral("Efficiency, % (left)"));
    auto* cap = new QLineSeries;
    cap->setName(QStringLiteral("Tuning capacitor, pF (right)"));
    double capMin = 0, capMax = 0;
    for (const BandCurvePoint& p : curves.points) {
        eff->append(p.frequencyMHz, p.efficiencyPct);
        // A logarithmic axis has no place for the zero or negative values
        // of a loop its own capacitance already tunes.
        if (p.capacitorPf > 0) {
            cap->append(p.frequencyMHz, p.capacitorPf);
            capMin = capMin == 0 ? p.capacitorPf : std::min(capMin, p.capacitorPf);
            capMax = std::max(capMax, p.capacitorPf);
        }
    }
    eff->setPen(QPen(kEfficiencyColour, 2));
    cap->setPen(QPen(kCapacitorColour, 2));
    add(eff, efficiency, true);
    add(cap, capacitor, true);
    if (capMax > 0) {
        // Whole decades, so the labels are round numbers.
        capacitor->setRange(std::pow(10.0, std::floor(std::log10(capMin))),
                            std::pow(10.0, std::ceil(std::log10(capMax))));
    } else {
        capacitor->setRange(1, 1000);
    }
    for (QAbstractSeries* s : unlisted)
        for (QLegendMarker* m : m_chart->legend()->markers(s)) m->setVisible(false);
}

void CBandWindow::ApplyPalette() {
    const QPalette pal = palette();
    const QColor text = pal.color(QPalette::WindowText);
    QColor grid = pal.color(QPalette::Mid);
    m_chart->setBackgroundBrush(pal.window());
    m_chart->setBackgroundRoundness(0);
    m_chart->setPlotAreaBackgroundBrush(pal.base());
    m_chart->setPlotAreaBackgroundVisible(true);
    m_chart->legend()->setLabelColor(text);
    m_chart->legend()->setFont(font());
    for (QAbstractAxis* a : m_chart->axes()) {
        a->setLabelsColor(text);
        a->setTitleBrush(text);
        a->setLabelsFont(font());
        a->setTitleFont(font());
        a->setLinePenColor(grid);
        a->setGridLineColor(grid);
    }
    // Each value axis in the colour of its curve.
    for (QAbstractAxis* a : m_chart->axes(Qt::Vertical)) {
        const QColor c = qobject_cast<QLogValueAxis*>(a) ? kCapacitorColour : kEfficiencyColour;
        a->setLabelsColor(c);
        a->setTitleBrush(c);
    }
}

void CBandWindow::changeEvent(QEvent* event) {
    CBandView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        ApplyPalette();
        // Greyed rows and chart colours come from the palette too.
        if (m_hasDesign) SetDesign(m_shown);
    }
}

bool CBandWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_table && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        OnCopy();
        return true;
    }
    return CBandView::eventFilter(watched, event);
}

void CBandWindow::OnCopy() {
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8(m_csv.data(), static_cast<qsizetype>(m_csv.size())));
}

void CBandWindow::OnSaveAsCsv() {
    dlg::SaveFileRequest request;
    request.defaultSuffix = QStringLiteral("csv");
    request.nameFilters = {QStringLiteral("CSV File (*.csv)")};
    request.selectedFilter = 0;
    request.confirmOverwrite = true;
    // Through the program, whose save prompts and tells of a failure.
    if (m_host.save)
        m_host.save(request, QByteArray(m_csv.data(), static_cast<qsizetype>(m_csv.size())),
                    QStringLiteral("The table could not be saved to %1.\n%2"));
}

CBandView* CreateBandWindow(const BandViewHost& host) { return new CBandWindow(host); }

// The entry point of the module the program loads on first request.
extern "C" Q_DECL_EXPORT CBandView* antenna_create_band_window(const BandViewHost& host) {
    return CreateBandWindow(host);
}
static_assert(std::is_same_v<decltype(&antenna_create_band_window), MakeBandView>);
