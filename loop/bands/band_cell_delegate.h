// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// Draws the band table's cells as the style would, with each text shaped
// once and kept: the style's own path lays every cell out as a paragraph
// (line breaking, character attributes) on every repaint, which was most
// of what a pass spent drawing the table.
#pragma once

#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

class BandCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // A cell's text's width as it is drawn, from the text kept for drawing
    // it (shaped now if it was not yet): a table fitting its columns to
    // their texts measures nothing twice.
    int TextWidth(const QModelIndex& index, const QFont& viewFont) const;

private:
    // The style aligns a text by its advance; the shaped text's size also
    // holds an italic's overhang, which is wide where the slant is made up
    // for a font without an italic face.
    struct Kept {
        QStaticText shaped;
        qreal advance = 0;
    };
    const Kept& Shaped(const QString& text, const QFont& font) const;

    // One font for the plain cells and one for the too-large ones; a
    // cell's text is kept per font.
    mutable QHash<QString, Kept> m_plain;
    mutable QHash<QString, Kept> m_italic;
    mutable QFont m_plainFont;
    mutable QFont m_italicFont;
};
