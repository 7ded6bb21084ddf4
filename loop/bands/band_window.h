// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// "Across the Bands": the design of the last pass on every amateur band, as
// a table, a sentence on the capacitor to buy and a chart, with the table
// to copy or save as CSV.
#pragma once

#include <string>

#include "bands/band_view.h"
#include "core/band_table.h"

class QChart;
class QChartView;
class QLabel;
class QPushButton;
class QTableWidget;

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

    QTableWidget* table() const { return m_table; }
    QLabel* designLabel() const { return m_design; }
    QLabel* summaryLabel() const { return m_summary; }
    QChartView* chartView() const { return m_chartView; }
    QPushButton* copyButton() const { return m_copy; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* closeButton() const { return m_close; }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillTable(const BandTable& table);
    void FillChart(const BandCurves& curves);
    void ApplyPalette();

    QLabel* m_design = nullptr;
    QTableWidget* m_table = nullptr;
    QLabel* m_summary = nullptr;
    QChartView* m_chartView = nullptr;
    QChart* m_chart = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_close = nullptr;
    BandViewHost m_host;
    std::string m_csv;
    BandCurves m_curves;
    LoopDesign m_shown;
    bool m_hasDesign = false;
};

// The window for a host: what the module's entry point makes, and what the
// window tests make without the module.
CBandView* CreateBandWindow(const BandViewHost& host);
