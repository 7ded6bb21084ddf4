// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The "Across the Bands" window: table, summary and chart of the design of
// the last completed pass, with its CSV to copy or save and the chart to
// save as a picture.
#include "bands/band_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QAreaSeries>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QSvgGenerator>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <type_traits>
#include <utility>

// Tells a screen reader a text without taking the focus: a notification
// shown anew is the one thing Orca speaks from a window it is not focused
// in. It stays hidden otherwise.
class CBandNotice final : public QLabel {
    Q_OBJECT

public:
    explicit CBandNotice(QWidget* parent) : QLabel(parent) {
        setTextFormat(Qt::PlainText);
        // No size: showing and hiding it draws nothing.
        setGeometry(0, 0, 0, 0);
        hide();
        m_hide.setSingleShot(true);
        m_hide.setInterval(150);
        connect(&m_hide, &QTimer::timeout, this, &QWidget::hide);
    }
    void Say(const QString& text) {
        hide();
        setText(text);
        show();
        m_hide.start();
    }

private:
    QTimer m_hide;
};

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Column headings on two lines, so the table fits beside the chart; screen
// readers get the one-line titles of the core. The band names are the
// row headers.
// clang-format off
constexpr const char* kShownTitles[] = {
    "Band", "Low\nMHz", "High\nMHz", "Capacitor\nat low pF", "Capacitor\nat high pF",
    "Capacitor\nkV", "Peak\nkV", "Efficiency\n%", "Efficiency\ndB", "Bandwidth kHz\n(half-power)",
    "2:1 SWR\nbandwidth kHz", "Q", "Conductor\nwavelength", "Too\nlarge"};
// clang-format on
static_assert(std::size(kShownTitles) == std::size(kBandColumnTitles));
// clang-format off
constexpr const char* kShownCapacitorTitles[] = {
    "Your\ncapacitor", "Tuned\nfrom MHz", "Tuned\nto MHz", "Fixed\ncapacitor pF",
    "Power\nlimit W"};
// clang-format on
static_assert(std::size(kShownCapacitorTitles) == std::size(kYourCapacitorColumnTitles));
constexpr int kColumns = kBandColumnCount - 1;  // the band is the row header
// What the four capacitor boxes show beside them.
// They are not the boxes' buddies: a screen reader would read them in place
// of the boxes' own, longer names.
constexpr const char* kBoxLabels[] = {"Minimum pF", "Maximum pF", "Rating kV peak",
                                      "Fixed in parallel pF"};
constexpr int kRows = static_cast<int>(std::size(kAmateurBands));

// The chart's height when the screen has room; it is what shrinks.
constexpr int kChartHeight = 360;
constexpr int kChartMinimumHeight = 150;
constexpr int kChartMinimumWidth = 480;
constexpr double kLowestAxisPf = 0.1;  // where the capacitor axis stops at the bottom

// WCAG relative luminance and contrast ratio.
double Luminance(const QColor& c) {
    const auto lin = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
QColor Mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}
// `hue` moved towards `text` just far enough to be read on `background`
// (4.5:1, the contrast asked of body text).
QColor Readable(const QColor& hue, const QColor& text, const QColor& background) {
    for (int step = 0; step <= 20; ++step) {
        const QColor c = Mix(hue, text, step / 20.0);
        if (Contrast(c, background) >= 4.6) return c;
    }
    return text;
}

// Efficiency and capacitor lines keep their hue in light and dark palettes.
const QColor kEfficiencyHue(0x1f, 0x77, 0xd4);
const QColor kCapacitorHue(0xe0, 0x5a, 0x10);

QList<QPointF> Rectangle(double x0, double x1, double y) { return {{x0, y}, {x1, y}}; }

// A rectangle of the chart that owns its edges (an area series does not).
QAreaSeries* Area() {
    auto* upper = new QLineSeries;
    auto* lower = new QLineSeries;
    auto* area = new QAreaSeries(upper, lower);
    upper->setParent(area);
    lower->setParent(area);
    return area;
}
void MoveArea(QAreaSeries* area, double x0, double x1, double y0, double y1) {
    area->upperSeries()->replace(Rectangle(x0, x1, y1));
    area->lowerSeries()->replace(Rectangle(x0, x1, y0));
}

// The labels of a logarithmic capacitor axis: 1, 2 and 5 of each decade.
QString DecadeLabel(double value) { return QString::number(value, 'g', 6); }

// A window of its own to assistive technology (a plain top-level widget is
// a "filler"), and the notice as a notification read by its text.
class NoticeAccessible final : public QAccessibleWidget {
public:
    explicit NoticeAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};
QAccessibleInterface* BandAccessible(const QString& key, QObject* object) {
    if (key == QLatin1String("CBandWindow"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (key == QLatin1String("CBandNotice"))
        return new NoticeAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

// Once the save prompt and any failure box are closed, the window and the
// control the user was in have the focus again, whether or not a window
// manager gives it back.
class FocusComesBack {
public:
    explicit FocusComesBack(QWidget* window) : m_window(window), m_focus(window->focusWidget()) {}
    ~FocusComesBack() {
        if (!m_window) return;
        m_window->activateWindow();
        if (m_focus) m_focus->setFocus(Qt::OtherFocusReason);
    }
    FocusComesBack(const FocusComesBack&) = delete;
    FocusComesBack& operator=(const FocusComesBack&) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

}  // namespace

BandWindowPlace PlaceBandWindow(const QRect& available, const QRect& owner, const QMargins& frame,
                                const QSize& wanted, const QSize& minimum) {
    const int roomW = available.width() - frame.left() - frame.right();
    const int roomH = available.height() - frame.top() - frame.bottom();
    const QSize size(std::max(minimum.width(), std::min(wanted.width(), roomW)),
                     std::max(minimum.height(), std::min(wanted.height(), roomH)));
    const int outerW = size.width() + frame.left() + frame.right();
    const int outerH = size.height() + frame.top() + frame.bottom();
    QPoint ownerAt = owner.topLeft();
    int x;
    if (owner.right() + 1 + outerW <= available.right() + 1) {
        x = owner.right() + 1;
    } else if (owner.left() - outerW >= available.left()) {
        x = owner.left() - outerW;
    } else if (owner.width() + outerW <= available.width()) {
        // Room for both side by side once the dialog moves over.
        ownerAt.setX(std::clamp(owner.left(), available.left(),
                                available.right() + 1 - outerW - owner.width()));
        x = ownerAt.x() + owner.width();
    } else if (owner.center().x() < available.center().x()) {
        x = available.right() + 1 - outerW;  // over as little of it as can be
    } else {
        x = available.left();
    }
    x = std::clamp(x, available.left(), std::max(available.left(), available.right() + 1 - outerW));
    const int y = std::clamp(owner.top(), available.top(),
                             std::max(available.top(), available.bottom() + 1 - outerH));
    return {QRect(QPoint(x + frame.left(), y + frame.top()), size), ownerAt};
}

CBandWindow::CBandWindow(BandViewHost host)
    : CBandView(host.owner, Qt::Window), m_host(std::move(host)) {
    static const bool installed = [] {
        QAccessible::installFactory(BandAccessible);
        return true;
    }();
    (void)installed;
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Across the Bands"));

    // The design line and the summary are read with Tab, as a screen
    // reader's user would reach any other text of the window.
    const auto readable = [this] {
        auto* l = new QLabel(this);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        l->setFocusPolicy(Qt::TabFocus);
        return l;
    };
    m_design = readable();
    m_summary = readable();
    m_capacitorSummary = readable();
    m_capacitorSummary->hide();
    m_notice = new CBandNotice(this);

    // Your capacitor: applied on Enter or when the focus leaves a box, a
    // refusal told beside the boxes.
    auto* boxes = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Your capacitor:"), this);
    boxes->addWidget(caption);
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        auto* box = new QLineEdit(this);
        box->setAccessibleName(QString::fromUtf8(kCapacitorBoxNames[i]));
        box->setMaxLength(24);
        const int digits = box->fontMetrics().horizontalAdvance(QStringLiteral("100000.0"));
        box->setFixedWidth(digits + 12);
        auto* label = new QLabel(QString::fromUtf8(kBoxLabels[i]), this);
        boxes->addSpacing(i ? 8 : 2);
        boxes->addWidget(label);
        boxes->addWidget(box);
        connect(box, &QLineEdit::editingFinished, this, &CBandWindow::OnCapacitorEdited);
        m_boxes[i] = box;
    }
    m_refusal = new QLabel(this);
    m_refusal->setTextFormat(Qt::PlainText);
    m_refusal->setWordWrap(true);
    m_refusal->setMinimumWidth(200);
    m_refusal->hide();
    boxes->addSpacing(8);
    boxes->addWidget(m_refusal, 100);
    boxes->addStretch(1);

    m_table = new QTableWidget(kRows, kColumns, this);
    m_table->setAccessibleName(QStringLiteral("Bands"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the buttons; the arrows move between cells.
    m_table->setTabKeyNavigation(false);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setWordWrap(false);
    m_table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    for (int c = 0; c < kColumns; ++c) {
        auto* head = new QTableWidgetItem(QString::fromUtf8(kShownTitles[c + 1]));
        head->setData(Qt::AccessibleTextRole, QString::fromUtf8(kBandColumnTitles[c + 1]));
        head->setToolTip(Text(BandColumnTooltip(c + 1)));
        m_table->setHorizontalHeaderItem(c, head);
    }
    for (int r = 0; r < kRows; ++r) {
        auto* head = new QTableWidgetItem(QString::fromUtf8(kAmateurBands[r].name));
        m_table->setVerticalHeaderItem(r, head);
        for (int c = 0; c < kColumns; ++c) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(r, c, item);
        }
    }
    m_table->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    MakeChart();

    m_copy = new QPushButton(QStringLiteral("&Copy"), this);
    m_save = new QPushButton(QStringLiteral("&Save as CSV..."), this);
    m_saveChart = new QPushButton(QStringLiteral("Save C&hart..."), this);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    for (QPushButton* b : {m_copy, m_save, m_saveChart, m_close}) b->setAutoDefault(false);
    m_copy->setToolTip(QStringLiteral("Copy the table as CSV (Ctrl+C)"));
    m_save->setToolTip(QStringLiteral("Save the table as a CSV file (Ctrl+S)"));
    m_saveChart->setToolTip(QStringLiteral("Save the chart as a PNG or SVG picture"));
    connect(m_copy, &QPushButton::clicked, this, &CBandWindow::OnCopy);
    connect(m_save, &QPushButton::clicked, this, &CBandWindow::OnSaveAsCsv);
    connect(m_saveChart, &QPushButton::clicked, this, &CBandWindow::OnSaveChart);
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
    buttons->addWidget(m_saveChart);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_design);
    layout->addLayout(boxes);
    layout->addWidget(m_table);
    layout->addWidget(m_summary);
    layout->addWidget(m_capacitorSummary);
    layout->addWidget(m_chartView, 1);
    layout->addLayout(buttons);

    setTabOrder(m_design, m_boxes[0]);
    for (std::size_t i = 1; i < m_boxes.size(); ++i) setTabOrder(m_boxes[i - 1], m_boxes[i]);
    setTabOrder(m_boxes.back(), m_table);
    setTabOrder(m_table, m_summary);
    setTabOrder(m_summary, m_capacitorSummary);
    setTabOrder(m_capacitorSummary, m_chartView);
    setTabOrder(m_chartView, m_copy);
    setTabOrder(m_copy, m_save);
    setTabOrder(m_save, m_saveChart);
    setTabOrder(m_saveChart, m_close);

    ApplyPalette();
    // The first thing to enter; the answer is spoken as the window opens.
    m_boxes[0]->setFocus();
}

CBandWindow::~CBandWindow() = default;

void CBandWindow::MakeChart() {
    m_chart = new QChart;
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    m_chart->setMargins(QMargins(4, 4, 4, 4));
    m_chartView = new QChartView(m_chart, this);
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setFocusPolicy(Qt::StrongFocus);
    m_chartView->setMinimumSize(kChartMinimumWidth, kChartMinimumHeight);
    m_chartView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_chartView->setAccessibleName(QStringLiteral("Chart of efficiency and tuning capacitor"));
    m_chartView->setAccessibleDescription(QStringLiteral(
        "Efficiency in percent and tuning capacitor in picofarads from 1 to 30 MHz"));
    m_chartView->viewport()->setMouseTracking(true);
    m_chartView->viewport()->installEventFilter(this);
    m_chartView->installEventFilter(this);

    m_x = new QValueAxis;
    m_x->setRange(kCurveLowMHz, kCurveHighMHz);
    m_x->setTickType(QValueAxis::TicksDynamic);
    m_x->setTickAnchor(0);
    m_x->setTickInterval(2);
    m_x->setLabelFormat(QStringLiteral("%g"));
    m_x->setTitleText(QStringLiteral("Frequency, MHz"));
    m_efficiencyAxis = new QValueAxis;
    m_efficiencyAxis->setRange(0, 100);
    m_efficiencyAxis->setTickCount(6);
    m_efficiencyAxis->setLabelFormat(QStringLiteral("%g"));
    m_efficiencyAxis->setTitleText(QStringLiteral("Efficiency, %"));
    // The capacitor is drawn as its logarithm on a category axis labelled
    // at 1, 2 and 5 of each decade (a logarithmic axis labels decades only).
    m_capacitorAxis = new QCategoryAxis;
    m_capacitorAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_capacitorAxis->setTitleText(QStringLiteral("Tuning capacitor, pF"));
    // The band names above the plot, where no curve runs.
    m_bandAxis = new QCategoryAxis;
    m_bandAxis->setRange(kCurveLowMHz, kCurveHighMHz);
    m_bandAxis->setStartValue(kCurveLowMHz);
    m_bandAxis->setGridLineVisible(false);
    m_bandAxis->setLineVisible(false);
    // Its labels would be elided to the bands' widths: the names are drawn
    // over them, on a second line where they would meet, in the room the
    // axis keeps with its labels and its blank title.
    m_bandAxis->setTitleText(QStringLiteral(" "));
    {
        // Gaps between the bands are categories too, each with its own
        // (blank) label, as the axis wants its labels unique.
        QString gap;
        double at = kCurveLowMHz;
        for (const AmateurBand& band : kAmateurBands) {
            if (band.lowMHz > at) {
                gap += QLatin1Char(' ');
                m_bandAxis->append(gap, band.lowMHz);
            }
            m_bandAxis->append(QString::fromUtf8(band.name), band.highMHz);
            at = band.highMHz;
        }
        gap += QLatin1Char(' ');
        m_bandAxis->append(gap, kCurveHighMHz);
    }
    m_chart->addAxis(m_x, Qt::AlignBottom);
    m_chart->addAxis(m_bandAxis, Qt::AlignTop);
    m_chart->addAxis(m_efficiencyAxis, Qt::AlignLeft);
    m_chart->addAxis(m_capacitorAxis, Qt::AlignRight);

    const auto add = [this](QAbstractSeries* s, QAbstractAxis* y) {
        m_chart->addSeries(s);
        s->attachAxis(m_x);
        s->attachAxis(y);
    };
    // Bands first, so that the curves are drawn over them; they never move.
    for (std::size_t i = 0; i < m_bands.size(); ++i) {
        m_bands[i] = Area();
        MoveArea(m_bands[i], kAmateurBands[i].lowMHz, kAmateurBands[i].highMHz, 0, 100);
        add(m_bands[i], m_efficiencyAxis);
    }
    // Your capacitor: its range on the capacitor axis, the frequencies it
    // tunes along the frequency axis.
    m_strip = Area();
    m_strip->setName(QStringLiteral("Your capacitor's range, pF"));
    add(m_strip, m_capacitorAxis);
    m_tuned = Area();
    m_tuned->setName(QStringLiteral("Tuned by your capacitor"));
    add(m_tuned, m_efficiencyAxis);
    m_beyond = Area();
    m_beyond->setName(QStringLiteral("too large"));
    add(m_beyond, m_efficiencyAxis);
    m_edge = new QLineSeries;
    m_edge->setName(QStringLiteral("0.333 wavelength"));
    add(m_edge, m_efficiencyAxis);
    m_efficiency = new QLineSeries;
    m_efficiency->setName(QStringLiteral("Efficiency, % (left)"));
    add(m_efficiency, m_efficiencyAxis);
    m_capacitor = new QLineSeries;
    m_capacitor->setName(QStringLiteral("Tuning capacitor, pF (right)"));
    add(m_capacitor, m_capacitorAxis);
    // The readout's point on each curve.
    m_marks = new QScatterSeries;
    m_marks->setMarkerSize(9);
    add(m_marks, m_efficiencyAxis);
    for (QAbstractSeries* s : m_chart->series())
        if (s != m_beyond && s != m_edge && s != m_efficiency && s != m_capacitor && s != m_strip &&
            s != m_tuned)
            for (QLegendMarker* m : m_chart->legend()->markers(s)) m->setVisible(false);
    // The readout on a box of the plot's colour, so that no curve runs
    // through its text.
    m_readoutBox = new QGraphicsRectItem(m_chart);
    m_readoutBox->setZValue(20);
    m_readoutBox->hide();
    m_readoutItem = new QGraphicsSimpleTextItem(m_readoutBox);
    m_readoutItem->setPos(5, 3);
    for (const AmateurBand& band : kAmateurBands)
        m_bandLabels.push_back(new QGraphicsSimpleTextItem(QString::fromUtf8(band.name), m_chart));
    connect(m_chart, &QChart::plotAreaChanged, this, [this] {
        PlaceLabels();
        PlaceReadout();
    });
    SetCapacitorAxis(1, 1000);
}

void CBandWindow::SetDesign(const LoopDesign& design) {
    m_shown = design;
    m_hasDesign = true;
    Show(true);
}

void CBandWindow::Show(bool curvesToo) {
    const BandTable table = MakeBandTable(m_shown, m_yourCapacitor);
    m_csv = BandTableCsv(table);
    if (curvesToo) m_curves = MakeBandCurves(m_shown);
    const QString designLine = Text(table.designLine);
    const QString summary = Text(table.summary);
    const QString capacitor = Text(table.capacitorSummary);
    const bool changed = m_design->text() != designLine || m_summary->text() != summary ||
                         m_capacitorSummary->text() != capacitor;
    m_design->setText(designLine);
    m_summary->setText(summary);
    m_capacitorSummary->setText(capacitor);
    m_capacitorSummary->setVisible(!capacitor.isEmpty());
    FillTable(table);
    FillChart(table, m_curves);
    m_chartView->setAccessibleDescription(Text(ChartDescription(table, m_curves)));
    if (changed && isVisible()) m_notice->Say(Answer());
}

QString CBandWindow::Answer() const {
    QString answer = m_design->text() + QStringLiteral(". ") + m_summary->text();
    if (!m_capacitorSummary->text().isEmpty())
        answer += QLatin1Char(' ') + m_capacitorSummary->text();
    return answer;
}

void CBandWindow::OnCapacitorEdited() {
    std::array<std::string, 4> texts;
    for (std::size_t i = 0; i < m_boxes.size(); ++i) texts[i] = m_boxes[i]->text().toStdString();
    const CapacitorEntry entry = ParseCapacitorBoxes(texts, QLocale().decimalPoint().toStdString());
    for (QLineEdit* box : m_boxes) box->setAccessibleDescription(QString());
    if (!entry.accepted) {
        // A box still to fill in is no fault while the user moves on to it
        // (from the minimum to the maximum, say); Enter tells of it.
        const QLineEdit* faulty = m_boxes[static_cast<std::size_t>(entry.refusedBox)];
        const bool movingOn = std::find(m_boxes.begin(), m_boxes.end(),
                                        QApplication::focusWidget()) != m_boxes.end() &&
                              QApplication::focusWidget() != sender();
        if (movingOn && faulty != sender() && faulty->text().trimmed().isEmpty()) return;
        // The table keeps the capacitor last accepted.
        const QString refusal = Text(entry.refusal);
        const bool fresh = m_refusal->text() != refusal || m_refusal->isHidden();
        m_refusal->setText(refusal);
        m_refusal->show();
        m_boxes[static_cast<std::size_t>(entry.refusedBox)]->setAccessibleDescription(refusal);
        if (fresh) m_notice->Say(refusal);
        return;
    }
    m_refusal->clear();
    m_refusal->hide();
    const auto same = [](const std::optional<CapacitorSpec>& a,
                         const std::optional<CapacitorSpec>& b) {
        if (a.has_value() != b.has_value()) return false;
        return !a || (a->minPf == b->minPf && a->maxPf == b->maxPf &&
                      a->ratingKvPeak == b->ratingKvPeak && a->fixedPf == b->fixedPf);
    };
    if (same(entry.capacitor, m_yourCapacitor)) return;
    m_yourCapacitor = entry.capacitor;
    if (m_hasDesign) Show(false);
}

void CBandWindow::FillTable(const BandTable& table) {
    const QPalette pal = palette();
    // Too-large rows are set apart in italics and a softer colour that
    // still reads at 4.5:1.
    const QColor text = pal.color(QPalette::Text);
    const QColor base = pal.color(QPalette::Base);
    QColor soft = text;
    for (int step = 8; step >= 0; --step) {
        soft = Mix(text, base, step / 20.0);
        if (Contrast(soft, base) >= 4.6) break;
    }
    QFont italic = m_table->font();
    italic.setItalic(true);
    const int columns = kColumns + (table.capacitor ? kYourCapacitorColumnCount : 0);
    if (m_table->columnCount() != columns) {
        const int old = m_table->columnCount();
        m_table->setColumnCount(columns);
        for (int c = old; c < columns; ++c) {
            const int k = c - kColumns;
            auto* head = new QTableWidgetItem(QString::fromUtf8(kShownCapacitorTitles[k]));
            head->setData(Qt::AccessibleTextRole, QString::fromUtf8(kYourCapacitorColumnTitles[k]));
            head->setToolTip(Text(BandColumnTooltip(c + 1)));
            m_table->setHorizontalHeaderItem(c, head);
            for (int r = 0; r < kRows; ++r) {
                auto* item = new QTableWidgetItem;
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                m_table->setItem(r, c, item);
            }
        }
    }
    for (int r = 0; r < static_cast<int>(table.rows.size()) && r < kRows; ++r) {
        const BandRow& row = table.rows[static_cast<std::size_t>(r)];
        const std::vector<std::string> fields = BandRowFields(row);
        const QString reason = Text(TooLargeReason(row));
        QTableWidgetItem* head = m_table->verticalHeaderItem(r);
        head->setToolTip(reason);
        for (int c = 0; c < columns; ++c) {
            QTableWidgetItem* item = m_table->item(r, c);
            item->setText(Text(fields[static_cast<std::size_t>(c + 1)]));
            item->setToolTip(reason);
            if (row.tooLarge) {
                item->setForeground(soft);
                item->setFont(italic);
                item->setData(Qt::AccessibleDescriptionRole, reason);
            } else {
                item->setData(Qt::ForegroundRole, QVariant());
                item->setData(Qt::FontRole, QVariant());
                item->setData(Qt::AccessibleDescriptionRole, QVariant());
            }
        }
    }
    m_table->resizeColumnsToContents();
    m_table->resizeRowsToContents();
    // The whole table, without scrolling; the header's own height is not
    // known before it is first shown, its size hint is.
    const int frame = 2 * m_table->frameWidth();
    const int width = m_table->verticalHeader()->sizeHint().width() +
                      m_table->horizontalHeader()->length() + frame;
    int height = m_table->horizontalHeader()->sizeHint().height() +
                 m_table->verticalHeader()->length() + frame;
    // Wider than the screen (the capacitor's columns at a large scale): it
    // scrolls sideways, its scroll bar below every row.
    const QScreen* screen =
        m_host.owner ? m_host.owner->screen() : QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().width() - 40 : width;
    if (width > room)
        height += m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                m_table->horizontalScrollBar());
    m_table->setFixedSize(std::min(width, room), height);
    if (isVisible()) QTimer::singleShot(0, this, &CBandWindow::KeepOnScreen);
}

void CBandWindow::KeepOnScreen() {
    const QScreen* screen = this->screen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    QRect outer = frameGeometry();
    if (outer.right() > available.right()) outer.moveRight(available.right());
    if (outer.left() < available.left()) outer.moveLeft(available.left());
    if (outer.topLeft() != frameGeometry().topLeft()) move(outer.topLeft());
}

void CBandWindow::SetCapacitorAxis(double lowPf, double highPf) {
    // Whole decades, so the ends are round numbers.
    const double lo = std::floor(std::log10(lowPf));
    // At least one decade, so that no scale divides by zero.
    const double hi = std::max(std::ceil(std::log10(highPf)), lo + 1);
    if (lo == m_capLowLog && hi == m_capHighLog && !m_capacitorAxis->categoriesLabels().isEmpty())
        return;
    m_capLowLog = lo;
    m_capHighLog = hi;
    for (const QString& label : m_capacitorAxis->categoriesLabels()) m_capacitorAxis->remove(label);
    qDeleteAll(m_capLabels);
    m_capLabels.clear();
    m_capacitorAxis->setRange(lo, hi);
    m_capacitorAxis->setStartValue(lo - 1e-9);
    for (double d = lo; d <= hi; d += 1) {
        for (const double m : {1.0, 2.0, 5.0}) {
            const double at = d + std::log10(m);
            if (at > hi + 1e-9) break;
            const QString label = DecadeLabel(std::pow(10.0, d) * m);
            m_capacitorAxis->append(label, at);
            auto* item = new QGraphicsSimpleTextItem(label, m_chart);
            item->setData(0, at);
            m_capLabels.push_back(item);
        }
    }
    ApplyLabelColours();
    PlaceLabels();
}

void CBandWindow::ApplyLabelColours() {
    for (QGraphicsSimpleTextItem* item : m_capLabels) {
        item->setBrush(m_capacitorAxis->titleBrush());
        item->setFont(font());
    }
    for (QGraphicsSimpleTextItem* item : m_bandLabels) {
        item->setBrush(palette().color(QPalette::WindowText));
        item->setFont(font());
    }
}

void CBandWindow::PlaceLabels() {
    const QRectF plot = m_chart->plotArea();
    if (plot.isEmpty()) return;
    // The axis's own labels are elided to their categories' heights and
    // hidden: these stand beside its ticks, centred on them.
    // Where a decade is too short for three labels, its 1 alone.
    const double decade = plot.height() / std::max(1.0, m_capHighLog - m_capLowLog);
    const double line = QFontMetricsF(font()).height();
    const bool all = decade * std::log10(2.0) >= line;
    for (QGraphicsSimpleTextItem* item : m_capLabels) {
        const double at = item->data(0).toDouble();
        const double y =
            plot.bottom() - (at - m_capLowLog) / (m_capHighLog - m_capLowLog) * plot.height();
        item->setPos(plot.right() + 8, y - item->boundingRect().height() / 2);
        item->setVisible(all || std::abs(at - std::round(at)) < 1e-9);
    }
    // Band names over their bands, a name that would touch the one before
    // it a line higher.
    double lastRight[2] = {-1e9, -1e9};
    for (std::size_t i = 0; i < m_bandLabels.size(); ++i) {
        QGraphicsSimpleTextItem* item = m_bandLabels[i];
        const double centre = (kAmateurBands[i].lowMHz + kAmateurBands[i].highMHz) / 2;
        const double x =
            plot.left() + (centre - kCurveLowMHz) / (kCurveHighMHz - kCurveLowMHz) * plot.width();
        const QRectF box = item->boundingRect();
        const double left = x - box.width() / 2;
        const int row = left < lastRight[0] + 4 ? 1 : 0;
        lastRight[row] = left + box.width();
        item->setPos(left, plot.top() - 4 - box.height() * (row + 1));
    }
}

void CBandWindow::FillChart(const BandTable& table, const BandCurves& curves) {
    QList<QPointF> eff, cap;
    eff.reserve(static_cast<qsizetype>(curves.points.size()));
    cap.reserve(static_cast<qsizetype>(curves.points.size()));
    double capMin = 0, capMax = 0;
    for (const BandCurvePoint& p : curves.points) {
        eff.append({p.frequencyMHz, p.efficiencyPct});
        // A logarithmic scale has no place for the zero or negative values
        // of a loop its own capacitance already tunes.
        if (p.capacitorPf > 0) {
            cap.append({p.frequencyMHz, std::log10(p.capacitorPf)});
            capMin = capMin == 0 ? p.capacitorPf : std::min(capMin, p.capacitorPf);
            capMax = std::max(capMax, p.capacitorPf);
        }
    }
    // The axis takes in the capacitor's strip too.
    const bool strip = table.stripLowPf > 0 && table.stripHighPf > table.stripLowPf;
    // A capacitor's minimum of a tiny fraction of a pF would stretch the
    // axis over hundreds of decades: it reaches down to a tenth of a pF at
    // most, and the strip is cut off there.
    const double stripLowPf = std::max(table.stripLowPf, kLowestAxisPf);
    if (strip) {
        capMin = capMin == 0 ? stripLowPf : std::min(capMin, stripLowPf);
        capMax = std::max(capMax, table.stripHighPf);
    }
    if (capMax > 0)
        SetCapacitorAxis(capMin, capMax);
    else
        SetCapacitorAxis(1, 1000);
    if (strip)
        MoveArea(m_strip, kCurveLowMHz, kCurveHighMHz, std::log10(stripLowPf),
                 std::log10(std::max(table.stripHighPf, stripLowPf)));
    // The frequencies it tunes, along the frequency axis.
    const bool tuned = table.tunedToMHz > table.tunedFromMHz;
    if (tuned) MoveArea(m_tuned, table.tunedFromMHz, table.tunedToMHz, 0, 4);
    m_efficiency->replace(eff);
    m_capacitor->replace(cap);

    const bool beyond = curves.tooLargeFromMHz > 0;
    if (beyond) {
        const double from = curves.tooLargeFromMHz;
        MoveArea(m_beyond, from, kCurveHighMHz, 0, 100);
        m_edge->replace({{from, 0}, {from, 100}});
    }
    // Shown or hidden rather than made anew: the legend keeps its order.
    const auto show = [this](QAbstractSeries* s, bool on) {
        s->setVisible(on);
        for (QLegendMarker* m : m_chart->legend()->markers(s)) m->setVisible(on);
    };
    show(m_beyond, beyond);
    show(m_edge, beyond);
    show(m_strip, strip);
    show(m_tuned, tuned);
    if (m_readout >= static_cast<int>(curves.points.size())) m_readout = -1;
    ShowReadout(m_readout);
}

QString CBandWindow::readoutText() const { return m_readoutItem->text(); }

QString CBandWindow::lastNotice() const { return m_notice->text(); }

void CBandWindow::ShowReadout(int index) {
    m_readout = index;
    if (index < 0 || index >= static_cast<int>(m_curves.points.size())) {
        m_readout = -1;
        m_marks->clear();
        m_readoutBox->hide();
        return;
    }
    const BandCurvePoint& p = m_curves.points[static_cast<std::size_t>(index)];
    m_marks->replace({{p.frequencyMHz, p.efficiencyPct}});
    m_readoutItem->setText(Text(CurveReadout(p)));
    const QRectF text = m_readoutItem->boundingRect();
    m_readoutBox->setRect(0, 0, text.width() + 10, text.height() + 6);
    m_readoutBox->show();
    PlaceReadout();
}

void CBandWindow::PlaceReadout() {
    if (m_readout < 0) return;
    const BandCurvePoint& p = m_curves.points[static_cast<std::size_t>(m_readout)];
    const QPointF at = m_chart->mapToPosition({p.frequencyMHz, p.efficiencyPct}, m_efficiency);
    const QRectF plot = m_chart->plotArea();
    const QRectF box = m_readoutBox->rect();
    // Beside the point, on whichever side has room, inside the plot.
    double x = at.x() + 10;
    if (x + box.width() > plot.right()) x = at.x() - 10 - box.width();
    double y = std::clamp(at.y() + 10, plot.top(), plot.bottom() - box.height());
    m_readoutBox->setPos(x, y);
}

void CBandWindow::ApplyPalette() {
    const QPalette pal = palette();
    const QColor text = pal.color(QPalette::WindowText);
    const QColor window = pal.color(QPalette::Window);
    const QColor base = pal.color(QPalette::Base);
    const QColor grid = pal.color(QPalette::Mid);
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
    // Each value axis in the colour of its curve, as dark or light as its
    // labels need to be read on the window.
    const QColor efficiency = Readable(kEfficiencyHue, text, window);
    const QColor capacitor = Readable(kCapacitorHue, text, window);
    m_efficiencyAxis->setLabelsColor(efficiency);
    m_efficiencyAxis->setTitleBrush(efficiency);
    // The capacitor axis's and the band axis's labels are drawn over.
    m_capacitorAxis->setLabelsColor(Qt::transparent);
    m_capacitorAxis->setTitleBrush(capacitor);
    m_bandAxis->setLabelsColor(Qt::transparent);
    m_bandAxis->setTitleBrush(Qt::transparent);
    ApplyLabelColours();
    m_efficiency->setPen(QPen(Readable(kEfficiencyHue, pal.color(QPalette::Text), base), 2));
    m_capacitor->setPen(QPen(Readable(kCapacitorHue, pal.color(QPalette::Text), base), 2));

    QColor shade = pal.color(QPalette::Highlight);
    shade.setAlpha(60);
    for (QAreaSeries* band : m_bands) {
        band->setBrush(shade);
        // A band narrower than a pixel still shows as its outline.
        band->setPen(QPen(shade, 1));
    }
    QColor hatch = text;
    hatch.setAlpha(70);
    m_beyond->setBrush(QBrush(hatch, Qt::BDiagPattern));
    m_beyond->setPen(Qt::NoPen);
    m_edge->setPen(QPen(text, 1.5, Qt::DashLine));
    QColor strip = capacitor;
    strip.setAlpha(45);
    m_strip->setBrush(strip);
    m_strip->setPen(QPen(capacitor, 1, Qt::DotLine));
    m_tuned->setBrush(capacitor);
    m_tuned->setPen(Qt::NoPen);
    m_marks->setColor(pal.color(QPalette::Text));
    m_marks->setBorderColor(base);
    m_readoutItem->setBrush(pal.color(QPalette::Text));
    QColor under = base;
    under.setAlpha(235);
    m_readoutBox->setBrush(under);
    m_readoutBox->setPen(QPen(grid, 1));
    m_readoutItem->setFont(font());
}

void CBandWindow::changeEvent(QEvent* event) {
    CBandView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        ApplyPalette();
        // Too-large rows take their colour from the palette too.
        if (m_hasDesign) Show(false);
    }
}

void CBandWindow::showEvent(QShowEvent* event) {
    CBandView::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        FitToScreen();
        // The window's answer, spoken once it is there.
        QTimer::singleShot(0, this, [this] { m_notice->Say(Answer()); });
    }
}

void CBandWindow::FitToScreen() {
    if (!m_host.owner) return;
    QWidget& owner = *m_host.owner;
    QScreen* screen = owner.screen() ? owner.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect ownerFrame = owner.frameGeometry();
    // This window's frame is not known before it is mapped; the main
    // dialog's, from the same window manager, is the best guess.
    const QRect ownerClient = owner.geometry();
    const QMargins frame(
        ownerClient.left() - ownerFrame.left(), ownerClient.top() - ownerFrame.top(),
        ownerFrame.right() - ownerClient.right(), ownerFrame.bottom() - ownerClient.bottom());
    layout()->activate();
    const QSize minimum = minimumSizeHint();
    const QSize wanted(minimum.width(), minimum.height() - kChartMinimumHeight + kChartHeight);
    const BandWindowPlace place =
        PlaceBandWindow(screen->availableGeometry(), ownerFrame, frame, wanted, minimum);
    if (place.owner != ownerFrame.topLeft()) owner.move(place.owner);
    setGeometry(place.window);
}

bool CBandWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_table && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        OnCopy();
        return true;
    }
    if (watched == m_chartView->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const QPointF scene =
                m_chartView->mapToScene(static_cast<QMouseEvent*>(event)->position().toPoint());
            const QPointF inChart = m_chart->mapFromScene(scene);
            if (m_chart->plotArea().contains(inChart) && !m_curves.points.empty()) {
                const double f = m_chart->mapToValue(inChart, m_efficiency).x();
                const int n = static_cast<int>(m_curves.points.size());
                const int i = static_cast<int>(std::lround((f - kCurveLowMHz) / kCurveStepMHz));
                ShowReadout(std::clamp(i, 0, n - 1));
            } else if (!m_chartView->hasFocus()) {
                ShowReadout(-1);
            }
        } else if (event->type() == QEvent::Leave && !m_chartView->hasFocus()) {
            ShowReadout(-1);
        }
    } else if (watched == m_chartView) {
        if (event->type() == QEvent::KeyPress && !m_curves.points.empty()) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const int n = static_cast<int>(m_curves.points.size());
            int i = m_readout;
            if (key == Qt::Key_Left)
                i = i < 0 ? 0 : i - 1;
            else if (key == Qt::Key_Right)
                i = i < 0 ? 0 : i + 1;
            else if (key == Qt::Key_Home)
                i = 0;
            else if (key == Qt::Key_End)
                i = n - 1;
            else
                return CBandView::eventFilter(watched, event);
            ShowReadout(std::clamp(i, 0, n - 1));
            m_notice->Say(readoutText());
            return true;
        }
        if (event->type() == QEvent::FocusIn && m_readout < 0 && !m_curves.points.empty())
            ShowReadout(0);
        if (event->type() == QEvent::Resize)
            QTimer::singleShot(0, this, [this] { PlaceReadout(); });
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
    // Through the main dialog's hooks, owned by this window, so that the
    // focus comes back here.
    const QByteArray bytes(m_csv.data(), static_cast<qsizetype>(m_csv.size()));
    const FocusComesBack back(this);
    if (m_host.save)
        m_host.save(
            this, request, [&bytes](const QString&) { return bytes; },
            QStringLiteral("The table could not be saved to %1.\n%2"));
}

QByteArray CBandWindow::ChartPicture(bool svg) const {
    const QSizeF size = m_chartView->viewport()->size();
    const QRectF source = m_chartView->mapToScene(m_chartView->viewport()->rect()).boundingRect();
    // The pointer's readout is not part of the picture.
    const bool readout = m_readoutBox->isVisible();
    m_readoutBox->hide();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (svg) {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(size.toSize());
        generator.setViewBox(QRectF(QPointF(), size));
        generator.setTitle(QStringLiteral("Across the Bands: ") + m_design->text());
        generator.setDescription(m_chartView->accessibleDescription());
        QPainter painter(&generator);
        m_chartView->scene()->render(&painter, QRectF(QPointF(), size), source);
    } else {
        // Twice the screen's pixels, sharp in print and on a finer screen.
        const qreal ratio = 2 * m_chartView->devicePixelRatioF();
        QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(palette().color(QPalette::Window));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        m_chartView->scene()->render(&painter, QRectF(QPointF(), size), source);
        painter.end();
        QImageWriter writer(&buffer, "png");
        writer.write(image);
    }
    m_readoutBox->setVisible(readout);
    return bytes;
}

void CBandWindow::OnSaveChart() {
    dlg::SaveFileRequest request;
    request.defaultSuffix = QStringLiteral("png");
    request.nameFilters = {QStringLiteral("PNG or SVG Picture (*.png *.svg)"),
                           QStringLiteral("All Files (*)")};
    request.selectedFilter = 0;
    request.confirmOverwrite = true;
    // The name chosen decides the form: .svg is SVG, anything else PNG.
    const FocusComesBack back(this);
    if (m_host.save)
        m_host.save(
            this, request,
            [this](const QString& path) {
                return ChartPicture(path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive));
            },
            QStringLiteral("The chart could not be saved to %1.\n%2"));
}

CBandView* CreateBandWindow(const BandViewHost& host) { return new CBandWindow(host); }

// The entry point of the module the program loads on first request.
extern "C" Q_DECL_EXPORT CBandView* antenna_create_band_window(const BandViewHost& host) {
    return CreateBandWindow(host);
}
static_assert(std::is_same_v<decltype(&antenna_create_band_window), MakeBandView>);

#include "band_window.moc"
