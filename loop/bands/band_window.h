// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// "Across the Bands": the design of the last pass on every amateur band, as
// a table, sentences on the capacitor to buy and a chart, with the table
// to copy or save as CSV and the chart to save as a picture.
#pragma once

#include <QByteArray>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "bands/band_view.h"
#include "core/band_table.h"

class QAreaSeries;
class QCategoryAxis;
class QChart;
class QChartView;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QLabel;
class QLineEdit;
class QLineSeries;
class QPushButton;
class QScatterSeries;
class QTableWidget;
class QValueAxis;
class CBandNotice;

// Where the window goes, as its client rectangle: inside `available` (the
// screen's area without panels) with its `frame`, as near `wanted` in size
// as fits and never under `minimum`; beside `owner` (the main dialog's
// frame) on the right or else the left, the dialog moved over when that
// makes room for both, and otherwise as far over as the screen allows.
// `owner` is where the dialog's frame goes.
struct BandWindowPlace {
    QRect window;
    QPoint owner;
};
BandWindowPlace PlaceBandWindow(const QRect& available, const QRect& owner, const QMargins& frame,
                                const QSize& wanted, const QSize& minimum);

class CBandWindow final : public CBandView {
    Q_OBJECT

public:
    explicit CBandWindow(BandViewHost host);
    ~CBandWindow() override;

    void SetDesign(const LoopDesign& design) override;

    // The CSV bytes of the table shown.
    const std::string& csv() const { return m_csv; }
    void OnCopy();
    void OnSaveAsCsv();
    void OnSaveChart();
    // The chart as the window shows it, as SVG or as PNG at twice the pixels.
    QByteArray ChartPicture(bool svg) const;

    QTableWidget* table() const { return m_table; }
    QLabel* designLabel() const { return m_design; }
    QLabel* summaryLabel() const { return m_summary; }
    QLabel* capacitorSummaryLabel() const { return m_capacitorSummary; }
    QLineEdit* capacitorBox(CapacitorBox box) const {
        return m_boxes[static_cast<std::size_t>(box)];
    }
    // What was refused in the boxes, beside them; hidden when nothing was.
    QLabel* refusalLabel() const { return m_refusal; }
    QChartView* chartView() const { return m_chartView; }
    QPushButton* copyButton() const { return m_copy; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* saveChartButton() const { return m_saveChart; }
    QPushButton* closeButton() const { return m_close; }
    // The last text told to a screen reader without moving the focus.
    QString lastNotice() const;
    // The chart's readout: the point shown, -1 when none, and its text.
    int readoutIndex() const { return m_readout; }
    QString readoutText() const;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Show(bool curvesToo);
    QString Answer() const;
    void OnCapacitorEdited();
    void KeepOnScreen();
    void FillTable(const BandTable& table);
    void MakeChart();
    void FillChart(const BandTable& table, const BandCurves& curves);
    void SetCapacitorAxis(double lowPf, double highPf);
    void ApplyPalette();
    void ApplyLabelColours();
    void PlaceLabels();
    void ShowReadout(int index);
    void PlaceReadout();
    void FitToScreen();

    QLabel* m_design = nullptr;
    QTableWidget* m_table = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_capacitorSummary = nullptr;
    std::array<QLineEdit*, 4> m_boxes{};
    QLabel* m_refusal = nullptr;
    std::optional<CapacitorSpec> m_yourCapacitor;
    QChartView* m_chartView = nullptr;
    QChart* m_chart = nullptr;
    QValueAxis* m_x = nullptr;
    QValueAxis* m_efficiencyAxis = nullptr;
    QCategoryAxis* m_capacitorAxis = nullptr;
    QCategoryAxis* m_bandAxis = nullptr;
    QLineSeries* m_efficiency = nullptr;
    QLineSeries* m_capacitor = nullptr;
    std::array<QAreaSeries*, std::size(kAmateurBands)> m_bands{};
    QAreaSeries* m_beyond = nullptr;
    QAreaSeries* m_strip = nullptr;
    QAreaSeries* m_tuned = nullptr;
    QLineSeries* m_edge = nullptr;
    QScatterSeries* m_marks = nullptr;
    QGraphicsRectItem* m_readoutBox = nullptr;
    QGraphicsSimpleTextItem* m_readoutItem = nullptr;
    std::vector<QGraphicsSimpleTextItem*> m_capLabels;
    std::vector<QGraphicsSimpleTextItem*> m_bandLabels;
    QPushButton* m_copy = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_saveChart = nullptr;
    QPushButton* m_close = nullptr;
    CBandNotice* m_notice = nullptr;
    BandViewHost m_host;
    std::string m_csv;
    BandCurves m_curves;
    LoopDesign m_shown;
    double m_capLowLog = 0, m_capHighLog = 0;
    int m_readout = -1;
    bool m_hasDesign = false;
    bool m_placed = false;
};

// The factory the program installs with SetBandViewFactory.
CBandView* CreateBandWindow(const BandViewHost& host);
