// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The band table's cell painter beside the style's own: the same text in
// the same place, the style's eliding where a column is too narrow, the
// selection's colours, and a changed text never drawn from what was kept
// for the old one.
#include "bands/band_cell_delegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <memory>

namespace {

struct Table {
    QStandardItemModel model{1, 1};
    QTableView view;
    explicit Table(bool kept) {
        view.setModel(&model);
        if (kept) view.setItemDelegate(new BandCellDelegate(&view));
        view.setWordWrap(false);
        view.horizontalHeader()->hide();
        view.verticalHeader()->hide();
        view.resize(240, 80);
        view.setColumnWidth(0, 160);
    }
    void Set(const QString& text, bool italic = false, qreal scale = 1) {
        auto* item = new QStandardItem(text);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (italic || scale != 1) {
            QFont f = view.font();
            f.setItalic(italic);
            f.setPointSizeF(f.pointSizeF() * scale);
            item->setFont(f);
            view.resizeRowsToContents();
        }
        model.setItem(0, 0, item);
    }
    QImage Cell() {
        const QRect cell = view.visualRect(model.index(0, 0));
        return view.viewport()->grab(cell).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

// The box around the pixels darker than the cell's background.
QRect Ink(const QImage& image) {
    const int background = qGray(image.pixel(1, image.height() / 2));
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (background - qGray(image.pixel(x, y)) > 60) box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

class BandCellDelegateTest : public QObject {
    Q_OBJECT

private slots:
    void drawsTheTextWhereTheStyleDoes_data();
    void drawsTheTextWhereTheStyleDoes();
    void tooNarrowIsTheStylesToElide();
    void selectedCellInTheSelectionsColours();
    void aChangedTextIsDrawnAnew();
};

void BandCellDelegateTest::drawsTheTextWhereTheStyleDoes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("figure") << "2980.0" << false << 1.0;
    QTest::newRow("negative dB") << "-15.4" << false << 1.0;
    QTest::newRow("too large, italic") << "no" << true << 1.0;
    // An italic f reaches pixels past its advance in large print, whichever
    // face the machine has, a true italic or a slanted regular one.
    QTest::newRow("italic overhang") << "f" << true << 3.0;
    QTest::newRow("range") << "234.1 to 371.9" << false << 1.0;
}

void BandCellDelegateTest::drawsTheTextWhereTheStyleDoes() {
    QFETCH(QString, text);
    QFETCH(bool, italic);
    QFETCH(qreal, scale);
    Table style(false), kept(true);
    style.Set(text, italic, scale);
    kept.Set(text, italic, scale);
    const QRect want = Ink(style.Cell());
    const QRect got = Ink(kept.Cell());
    QVERIFY(!want.isEmpty());
    QVERIFY2(!got.isEmpty(), "no text drawn");
    // Glyphs placed at fractional positions may smooth into a neighbouring
    // pixel; a misplaced text is off by its margin or more.
    QVERIFY2(qAbs(got.right() - want.right()) <= 1 && qAbs(got.left() - want.left()) <= 1 &&
                 qAbs(got.top() - want.top()) <= 1 && qAbs(got.bottom() - want.bottom()) <= 1,
             qPrintable(QStringLiteral("style's ink %1,%2 %3x%4, kept's %5,%6 %7x%8")
                            .arg(want.x())
                            .arg(want.y())
                            .arg(want.width())
                            .arg(want.height())
                            .arg(got.x())
                            .arg(got.y())
                            .arg(got.width())
                            .arg(got.height())));
}

void BandCellDelegateTest::tooNarrowIsTheStylesToElide() {
    Table style(false), kept(true);
    for (Table* t : {&style, &kept}) {
        t->Set(QStringLiteral("234.1 to 371.9"));
        t->view.setColumnWidth(0, 40);
    }
    QCOMPARE(kept.Cell(), style.Cell());
}

void BandCellDelegateTest::selectedCellInTheSelectionsColours() {
    Table kept(true);
    kept.Set(QStringLiteral("88.7"));
    kept.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kept.view));
    kept.view.selectionModel()->select(kept.model.index(0, 0), QItemSelectionModel::Select);
    const QImage cell = kept.Cell();
    // The group the view is drawn in: a window not yet made active (a busy
    // machine, no window manager) draws in the inactive colours.
    const QPalette::ColorGroup group =
        kept.view.isActiveWindow() ? QPalette::Active : QPalette::Inactive;
    const QColor highlight = kept.view.palette().color(group, QPalette::Highlight);
    const QColor text = kept.view.palette().color(group, QPalette::HighlightedText);
    bool sawHighlight = false, sawText = false;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x) {
            const QRgb p = cell.pixel(x, y);
            sawHighlight = sawHighlight || p == highlight.rgb();
            sawText = sawText || p == text.rgb();
        }
    QVERIFY2(sawHighlight, "the selection's background is not drawn");
    QVERIFY2(sawText, "the text is not in the selection's text colour");
}

void BandCellDelegateTest::aChangedTextIsDrawnAnew() {
    Table kept(true);
    kept.Set(QStringLiteral("1.8"));
    const QImage first = kept.Cell();
    kept.Set(QStringLiteral("9.9"));
    QVERIFY(kept.Cell() != first);
    kept.Set(QStringLiteral("1.8"));
    QCOMPARE(kept.Cell(), first);
    // Another size of the same font is another font, not the kept one.
    QFont larger = kept.view.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    kept.view.setFont(larger);
    kept.view.resizeRowsToContents();
    kept.Set(QStringLiteral("1.8"));
    QVERIFY(Ink(kept.Cell()).height() > Ink(first).height() * 3 / 2);
}

QTEST_MAIN(BandCellDelegateTest)
#include "band_cell_delegate_test.moc"
