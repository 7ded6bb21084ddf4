// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// What a screen reader is told of the band table. Qt's own interface calls
// a cell scrolled out of sight sideways invisible, and Orca reads a row
// without those: a row of a table wider than the window would lose its
// last columns, and, scrolled right, its band. Here every cell of a shown
// row counts as shown; the rest is as Qt tells it (the cells by their
// model's accessible text, the headers, the selection, the focus).
#pragma once

class QAccessibleInterface;
class QTableView;

namespace bands {

QAccessibleInterface* MakeBandTableAccessible(QTableView* view);

}  // namespace bands
