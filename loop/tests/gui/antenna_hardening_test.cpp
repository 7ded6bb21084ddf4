// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The main dialog against a failing disk and against anything typed or
// pasted into its six input boxes.
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QProcess>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "dialog_number.h"
#include "gui_support.h"
#include "report.h"

using namespace gui;

namespace {

QString Reason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// Everything the dialog shows: each control's text, check mark and
// visibility, in template order.
QStringList Snapshot(CAntennaDlg& d) {
    QStringList out;
    for (std::size_t i = 0; i < d.dialogTemplate().controls.size(); ++i) {
        QWidget* w = d.controlAt(i);
        QString t;
        if (auto* e = qobject_cast<QLineEdit*>(w)) t = e->text();
        else if (auto* l = qobject_cast<QLabel*>(w)) t = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            t = b->text() + (b->isChecked() ? " [x]" : " [ ]");
        else if (auto* g = qobject_cast<QGroupBox*>(w)) t = g->title();
        out << QStringLiteral("%1 %2 %3").arg(i).arg(w->isHidden() ? "hidden" : "shown", t);
    }
    return out;
}

// What a save would write now: the inputs and results of the last pass.
QByteArray ReportOf(const CAntennaDlg& d) {
    StringSink sink;
    WriteSpecificationReport(d.lastCompletedPass(), sink);
    return QByteArray::fromStdString(sink.bytes());
}

// A design other than the default, with an edit not yet calculated, so that
// a save which validated or recalculated would show.
void PrepareDesign(CAntennaDlg& d) {
    Click(d, IDC_METRIC);
    Click(d, IDC_ALUMINUM);
    Type(d, IDC_FREQUENCY, "14");
}

struct SaveOutcome {
    QStringList messages;
};

// Runs Save with the prompt answering through `answer`.
SaveOutcome Save(CAntennaDlg& d, std::function<QString()> answer) {
    MessageBoxRecorder boxes;
    auto old = dlg::SetSaveFilePrompt([&](QWidget*, const dlg::SaveFileRequest&) { return answer(); });
    Click(d, IDC_SAVE);
    dlg::SetSaveFilePrompt(std::move(old));
    SaveOutcome out;
    for (const RecordedBox& b : boxes.boxes) out.messages << b.text;
    return out;
}

// A small tmpfs of its own, for a disk that fills up even for root.
class SmallDisk {
public:
    explicit SmallDisk(const QString& where) : m_path(where.toLocal8Bit()) {
        if (::geteuid() != 0) {
            m_why = QStringLiteral("not running as root");
            return;
        }
        if (::mount("tmpfs", m_path.constData(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC,
                    "size=64k,mode=0700") != 0) {
            m_why = QStringLiteral("mount of a tmpfs refused: ") + Reason(errno);
            return;
        }
        m_mounted = true;
    }
    ~SmallDisk() {
        if (m_mounted) ::umount2(m_path.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return m_mounted; }
    const QString& why() const { return m_why; }

private:
    QByteArray m_path;
    QString m_why;
    bool m_mounted = false;
};

// The Windows-style comma locale: as the toolkit leaves the process when
// the user's environment names it, then the program's own start.
constexpr const char* kCommaLocale = "de_DE.UTF-8";

class NumberLocale {
public:
    explicit NumberLocale(bool comma) {
        m_savedC = std::setlocale(LC_ALL, nullptr);
        if (!comma) return;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        std::setlocale(LC_ALL, kCommaLocale);
        dlg::CWinApp::PrepareToolkit();
    }
    ~NumberLocale() {
        std::setlocale(LC_ALL, m_savedC.c_str());
        QLocale::setDefault(QLocale::c());
    }
    NumberLocale(const NumberLocale&) = delete;
    NumberLocale& operator=(const NumberLocale&) = delete;

private:
    std::string m_savedC;
};

const InputField& Field(int id) {
    for (const InputField& f : kInputFields)
        if (f.controlId == id) return f;
    qFatal("no input field %d", id);
}

bool IsMetricBox(int id) { return id == IDC_CIRCUMFERENCE_M || id == IDC_DIAMETER_MM; }

double& Member(LoopDialogData& data, int id) {
    switch (id) {
        case IDC_FREQUENCY: return data.m_frequency;
        case IDC_POWER: return data.m_power;
        case IDC_DIAMETER_IN: return data.m_conductorDiameterIn;
        case IDC_CIRCUMFERENCE_FT: return data.m_circumferenceFt;
        case IDC_CIRCUMFERENCE_M: return data.m_circumferenceM;
        default: return data.m_conductorDiameterMm;
    }
}

// The result strings in the order of ResultIds().
QStringList ResultStrings(const LoopDialogData& r) {
    QStringList out;
    for (const std::string* s :
         {&r.m_loopAreaText, &r.m_capVoltageText, &r.m_capValueText, &r.m_qText,
          &r.m_radiationResistanceText, &r.m_lossResistanceText, &r.m_inductanceText,
          &r.m_reactanceText, &r.m_bandwidthText, &r.m_loopDiameterText, &r.m_wavelengthText,
          &r.m_efficiencyText})
        out << QString::fromLatin1(s->data(), static_cast<qsizetype>(s->size()));
    return out;
}

// Refused is a text that is not a number; OutOfRange a number outside the
// box's range.
enum Verdict { Refused, OutOfRange, Accepted };

struct Entry {
    QString name;
    QString text;
    bool paste;
    Verdict verdict;
    bool commaLocale;
};

QString Repeat(QChar c, int n) { return QString(n, c); }

// The one table of inputs, for the box `id`.
std::vector<Entry> InputTable(int id) {
    const InputField& f = Field(id);
    const QString typical = QString::fromStdString(FormatDialogDouble(f.minimum * 2));
    std::vector<Entry> t = {
        {"empty", "", false, Refused, false},
        {"blanks", "   ", false, Refused, false},
        {"letters", "abc", false, Refused, false},
        {"number and unit", typical + " " + f.unit, false, Refused, false},
        {"1e999", "1e999", false, Refused, false},
        {"-1e999", "-1e999", false, Refused, false},
        {"nan", "nan", false, Refused, false},
        {"inf", "inf", false, Refused, false},
        {"-inf", "-inf", false, Refused, false},
        {"0x10", "0x10", false, Refused, false},
        {"1,5 . locale", "1,5", false, Refused, false},
        {"1,5 , locale", "1,5", false, Accepted, true},
        {"1.5 . locale", "1.5", false, Accepted, false},
        {"1.5 , locale", "1.5", false, Accepted, true},
        {"plus alone", "+", false, Refused, false},
        {"minus alone", "-", false, Refused, false},
        {"point alone", ".", false, Refused, false},
        {"exponent alone", "e5", false, Refused, false},
        {"blanks around", "  " + typical + "  ", false, Accepted, false},
        {"Arabic-Indic digits", QString::fromUtf8("\u0661\u0665"), false, Refused, false},
        {"fullwidth digits", QString::fromUtf8("\uff11\uff15"), false, Refused, false},
        {"100000 letters pasted", Repeat('x', 100000), true, Refused, false},
        {"100000 digits pasted", Repeat('9', 100000), true, Refused, false},
        {"100000 characters of a number pasted",
         (typical + (typical.contains('.') ? "" : ".")).leftJustified(100000, '0'), true, Accepted,
         false},
        {"number, 40000 blanks, a letter pasted",
         (typical + Repeat(' ', 40000) + "x"), true, Accepted, false},
    };
    // Each bound, and a step of its last digit either side.
    struct Bounds {
        int id;
        std::vector<const char*> in, out;
    };
    const Bounds bounds[] = {
        {IDC_FREQUENCY, {"1", "30", "1.000001", "29.999999"}, {"0.999999", "30.000001"}},
        {IDC_POWER, {"1", "1500", "1.000001", "1499.999999"}, {"0.999999", "1500.000001"}},
        {IDC_DIAMETER_IN,
         {"0.05", "30", "0.051", "0.050001", "29.999999"},
         {"0.049", "0.049999", "30.000001"}},
        {IDC_CIRCUMFERENCE_FT, {"1", "312", "1.000001", "311.999999"}, {"0.999999", "312.000001"}},
        {IDC_CIRCUMFERENCE_M, {"1", "95", "1.000001", "94.999999"}, {"0.999999", "95.000001"}},
        {IDC_DIAMETER_MM, {"1", "9500", "1.000001", "9499.999999"}, {"0.999999", "9500.000001"}},
    };
    for (const Bounds& b : bounds) {
        if (b.id != id) continue;
        for (const char* s : b.in) t.push_back({QString("bound %1").arg(s), s, false, Accepted, false});
        for (const char* s : b.out) t.push_back({QString("bound %1").arg(s), s, false, OutOfRange, false});
    }
    return t;
}

}  // namespace

class AntennaHardeningTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void fullDiskLeavesOldFile();
    void deviceAsTarget();
    void folderVanishesBeforeTheWrite();

    void startsUnderACommaLocale();
    void badInputEverywhere_data();
    void badInputEverywhere();

private:
    std::unique_ptr<QTemporaryDir> m_locales;
    bool m_commaC = false;
    qint64 m_slowestNs = 0;
    QString m_slowestRow;
    qint64 m_slowestTypicalNs = 0;
    int m_clicks = 0;
};

void AntennaHardeningTest::initTestCase() {
    // The comma locale may not be installed; build it for this run.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, kCommaLocale)) {
        m_locales = std::make_unique<QTemporaryDir>();
        QProcess::execute("localedef", {"-i", "de_DE", "-f", "UTF-8",
                                        m_locales->filePath(kCommaLocale)});
        qputenv("LOCPATH", QFile::encodeName(m_locales->path()));
    }
    m_commaC = std::setlocale(LC_NUMERIC, kCommaLocale) != nullptr;
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!m_commaC)
        qWarning("no %s C locale (localedef failed): the comma rows set only the Qt locale",
                 kCommaLocale);
}

void AntennaHardeningTest::cleanupTestCase() {
    qInfo("Calculate clicks timed: %d; slowest %.2f ms (%s); slowest typed input %.2f ms", m_clicks,
          m_slowestNs / 1e6, qPrintable(m_slowestRow), m_slowestTypicalNs / 1e6);
}

void AntennaHardeningTest::fullDiskLeavesOldFile() {
    QTemporaryDir tmp;
    const QString mountPoint = tmp.filePath("disk");
    QVERIFY(QDir().mkpath(mountPoint));
    SmallDisk disk(mountPoint);
    if (!disk.mounted())
        QSKIP(qPrintable("no small disk to fill (" + disk.why() +
                         "); antenna_save_test fills one with a file size limit"));

    const QString path = mountPoint + "/design.txt";
    const QByteArray old("an older report\r\nkept byte for byte\r\n");
    QVERIFY(WriteFile(path, old));
    {
        // Fill every block left.
        QFile filler(mountPoint + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {}
    }

    MessageBoxRecorder none;
    auto d = OpenDialog();
    PrepareDesign(*d);
    const QStringList before = Snapshot(*d);
    const SaveOutcome out = Save(*d, [&] { return path; });
    QCOMPARE(out.messages.size(), 1);
    QVERIFY2(out.messages[0].contains(path), qPrintable(out.messages[0]));
    QVERIFY2(out.messages[0].contains(Reason(ENOSPC)), qPrintable(out.messages[0]));
    QCOMPARE(ReadAll(path), old);
    QCOMPARE(QDir(mountPoint).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({"design.txt", "filler"}));
    QCOMPARE(Snapshot(*d), before);

    // With room again the same save writes the whole report.
    QVERIFY(QFile::remove(mountPoint + "/filler"));
    QVERIFY(Save(*d, [&] { return path; }).messages.isEmpty());
    QCOMPARE(ReadAll(path), ReportOf(*d));
    QCOMPARE(ReadAll(path).size(), 561);
}

void AntennaHardeningTest::deviceAsTarget() {
    // A save must not put a regular file in the place of a device. Root may
    // write into /dev, so the first try is on a copy of the node, where a
    // mistake costs nothing; /dev/full itself follows only if that held.
    QTemporaryDir tmp;
    QStringList targets;
    const QString copy = tmp.filePath("full");
    if (::mknod(QFile::encodeName(copy).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0)
        targets << copy;
    targets << "/dev/full";

    auto d = OpenDialog();
    PrepareDesign(*d);
    for (const QString& target : targets) {
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &before), 0);
        QVERIFY(S_ISCHR(before.st_mode));
        const QString folder = QFileInfo(target).absolutePath();
        // Only the names a temporary file of the save could take: other
        // programs may add to /dev meanwhile.
        const QStringList nameFilter{QFileInfo(target).fileName() + "*"};
        const auto entryFlags = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
        const QStringList entries = QDir(folder).entryList(nameFilter, entryFlags);
        const QStringList shown = Snapshot(*d);

        const SaveOutcome out = Save(*d, [&] { return target; });
        QCOMPARE(out.messages.size(), 1);
        QVERIFY2(out.messages[0].contains(target), qPrintable(out.messages[0]));
        QVERIFY2(out.messages[0].count('\n') == 1 && !out.messages[0].endsWith('\n'),
                 qPrintable(out.messages[0]));
        qInfo("saving to %s: %s", qPrintable(target), qPrintable(out.messages[0].section('\n', 1)));

        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &after), 0);
        QVERIFY2(S_ISCHR(after.st_mode), "the device was replaced");
        QCOMPARE(after.st_rdev, before.st_rdev);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(QDir(folder).entryList(nameFilter, entryFlags), entries);
        QCOMPARE(Snapshot(*d), shown);
    }
}

void AntennaHardeningTest::folderVanishesBeforeTheWrite() {
    QTemporaryDir tmp;
    const QString folder = tmp.filePath("chosen");
    const QString path = folder + "/design.txt";
    auto d = OpenDialog();
    PrepareDesign(*d);
    const QStringList before = Snapshot(*d);
    // The folder is there when the name is chosen and gone when the file is written.
    const SaveOutcome out = Save(*d, [&] {
        QDir().mkpath(folder);
        WriteFile(path, "chosen while it existed\r\n");
        QDir(folder).removeRecursively();
        return path;
    });
    QCOMPARE(out.messages.size(), 1);
    QVERIFY2(out.messages[0].contains(path), qPrintable(out.messages[0]));
    QVERIFY2(out.messages[0].contains(Reason(ENOENT)), qPrintable(out.messages[0]));
    QVERIFY(!QFileInfo::exists(folder));  // not made again behind the user's back
    QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
    QCOMPARE(Snapshot(*d), before);
}

void AntennaHardeningTest::startsUnderACommaLocale() {
    // Input boxes, results and report use "." whatever the user's locale.
    if (!m_commaC) QSKIP("no comma C locale to start under");
    NumberLocale comma(true);
    MessageBoxRecorder boxes;
    auto d = OpenDialog();
    QCOMPARE(boxes.boxes.size(), std::size_t{0});
    QCOMPARE(Edit(*d, IDC_DIAMETER_IN)->text(), QString("0.875"));
    QCOMPARE(d->GetDlgItemText(IDC_BANDWIDTH), QString("  151.2"));
    QTemporaryDir tmp;
    const QString path = tmp.filePath("comma.txt");
    QVERIFY(Save(*d, [&] { return path; }).messages.isEmpty());
    const QByteArray bytes = ReadAll(path);
    QCOMPARE(bytes.size(), 559);
    QVERIFY(bytes.contains("Loop Circumference  \t  10.00 feet\r\n"));
}

void AntennaHardeningTest::badInputEverywhere_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("comma");
    QTest::addColumn<bool>("number");
    for (const InputField& f : kInputFields) {
        for (const Entry& e : InputTable(f.controlId)) {
            QTest::addRow("%s %s: %s", f.caption, f.unit, qPrintable(e.name))
                << f.controlId << e.text << e.paste << (e.verdict == Accepted) << e.commaLocale
                << (e.verdict != Refused);
        }
    }
}

void AntennaHardeningTest::badInputEverywhere() {
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(bool, paste);
    QFETCH(bool, accepted);
    QFETCH(bool, comma);
    QFETCH(bool, number);
    if (comma && !m_commaC) qInfo("the comma row runs with the Qt locale alone");
    NumberLocale locale(comma && m_commaC);
    if (comma) QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    MessageBoxRecorder boxes;
    auto d = OpenDialog();
    QCOMPARE(boxes.boxes.size(), std::size_t{0});
    const bool metric = IsMetricBox(id);
    if (metric) Click(*d, IDC_METRIC);

    QLineEdit* edit = Edit(*d, id);
    if (paste) {
        QApplication::clipboard()->setText(text);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // The box holds what an edit box holds at most; that is what counts.
        QCOMPARE(edit->text(), text.left(edit->maxLength()));
    } else if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x7f; })) {
        // Typed as an input method types them: key events carrying the text.
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        for (QChar c : text) QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), {});
        QCOMPARE(edit->text(), text);
    } else {
        Type(*d, id, text);
        QCOMPARE(edit->text(), text);
    }
    const QString held = edit->text();
    const QStringList before = Snapshot(*d);
    const QByteArray reportBefore = ReportOf(*d);
    const double freqBefore = d->loop().m_freqMHz;
    const double efficiencyBefore = d->loop().m_efficiency;

    // What the pass should give, from the model and the pass themselves.
    LoopDialogData expected = d->lastCompletedPass();
    CLoopAntenna expectedModel;
    expectedModel.m_metricUnits = d->loop().m_metricUnits;
    expectedModel.m_copper = d->loop().m_copper;
    expectedModel.m_shape = d->loop().m_shape;
    bool warning = false;
    if (accepted) {
        const std::optional<double> value =
            ParseDialogDouble(held.toStdString(), comma ? "," : ".");
        QVERIFY(value.has_value());
        Member(expected, id) = *value;
        warning = RunCalculation(expected, expectedModel);
    }

    QElapsedTimer timer;
    timer.start();
    Click(*d, dlg::IDOK);
    const qint64 ns = timer.nsecsElapsed();
    ++m_clicks;
    if (ns > m_slowestNs) {
        m_slowestNs = ns;
        m_slowestRow = QString::fromUtf8(QTest::currentDataTag());
    }
    if (!paste) m_slowestTypicalNs = std::max(m_slowestTypicalNs, ns);
    QVERIFY2(ns < 50'000'000, qPrintable(QString("the pass took %1 ms").arg(ns / 1e6)));

    if (!accepted) {
        QCOMPARE(boxes.boxes.size(), std::size_t{1});
        const auto message = number ? ValidationMessage : NotANumberMessage;
        QCOMPARE(boxes.boxes[0].text, QString::fromStdString(message(Field(id), metric)));
        QCOMPARE(boxes.boxes[0].caption, QString("antenna"));
        QCOMPARE(boxes.boxes[0].type, dlg::MB_ICONEXCLAMATION);
        QCOMPARE(Snapshot(*d), before);
        QCOMPARE(ReportOf(*d), reportBefore);
        QCOMPARE(d->loop().m_freqMHz, freqBefore);
        QCOMPARE(d->loop().m_efficiency, efficiencyBefore);
        QCOMPARE(QApplication::focusWidget(), edit);

        // The same text, left in a box the unit switch hides, is refused by
        // the switch's pass too, with a hint where the box is.
        const QStringList results = ShownResults(*d);
        Click(*d, metric ? IDC_STANDARD : IDC_METRIC);
        QCOMPARE(boxes.boxes.size(), std::size_t{2});
        QCOMPARE(boxes.boxes[1].text, QString::fromStdString(message(Field(id), !metric)));
        QCOMPARE(ShownResults(*d), results);
        QCOMPARE(ReportOf(*d), reportBefore);
        QCOMPARE(edit->text(), held);
        return;
    }

    QCOMPARE(boxes.count("antenna"), 0);
    QCOMPARE(boxes.count("WARNING"), warning ? 1 : 0);
    QCOMPARE(ShownResults(*d), ResultStrings(expected));
    QCOMPARE(edit->text(), QString::fromStdString(FormatDialogDouble(Member(expected, id))));
    // Every other box and label as it was.
    QStringList after = Snapshot(*d);
    QStringList was = before;
    for (std::size_t i = 0; i < d->dialogTemplate().controls.size(); ++i) {
        const int cid = d->dialogTemplate().controls[i].id;
        if (d->controlAt(i) == edit || std::find(ResultIds().begin(), ResultIds().end(), cid) != ResultIds().end()) {
            after[qsizetype(i)].clear();
            was[qsizetype(i)].clear();
        }
    }
    QCOMPARE(after, was);
}

ANTENNA_GUI_TEST_MAIN(AntennaHardeningTest)
#include "antenna_hardening_test.moc"
