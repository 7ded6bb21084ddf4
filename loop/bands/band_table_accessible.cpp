// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
#include "bands/band_table_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>
#include <QWindow>

namespace bands {

namespace {

enum class Kind { Cell, RowHeader, ColumnHeader, Corner };

// One cell, a header's section or the corner. It holds the view and its
// place, no model index: the table forgets its cells when the model's
// shape changes.
class CellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellAccessible(QTableView* view, Kind kind, int row, int column)
        : m_view(view), m_kind(kind), m_row(row), m_column(column) {}

    Kind kind() const { return m_kind; }
    int row() const { return m_row; }
    int column() const { return m_column; }

    bool isValid() const override {
        if (!m_view || !m_view->model()) return false;
        const QAbstractItemModel& model = *m_view->model();
        switch (m_kind) {
            case Kind::Cell:
                return m_row < model.rowCount() && m_column < model.columnCount();
            case Kind::RowHeader:
                return m_row < model.rowCount();
            case Kind::ColumnHeader:
                return m_column < model.columnCount();
            case Kind::Corner:
                return true;
        }
        return false;
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        const QAbstractItemModel& model = *m_view->model();
        const bool name = t == QAccessible::Name;
        if (!name && t != QAccessible::Description) return {};
        switch (m_kind) {
            case Kind::Cell: {
                const QModelIndex at = model.index(m_row, m_column);
                if (!name) return at.data(Qt::AccessibleDescriptionRole).toString();
                const QString spoken = at.data(Qt::AccessibleTextRole).toString();
                return spoken.isEmpty() ? at.data().toString() : spoken;
            }
            case Kind::RowHeader:
                return model
                    .headerData(m_row, Qt::Vertical, name ? Qt::DisplayRole : Qt::ToolTipRole)
                    .toString();
            case Kind::ColumnHeader: {
                if (!name)
                    return model.headerData(m_column, Qt::Horizontal, Qt::ToolTipRole).toString();
                const QString spoken =
                    model.headerData(m_column, Qt::Horizontal, Qt::AccessibleTextRole).toString();
                return spoken.isEmpty() ? model.headerData(m_column, Qt::Horizontal).toString()
                                        : spoken;
            }
            case Kind::Corner:
                return {};
        }
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid()) return {};
        switch (m_kind) {
            case Kind::Cell: {
                const QRect r = m_view->visualRect(m_view->model()->index(m_row, m_column));
                return r.translated(m_view->viewport()->mapToGlobal(QPoint(0, 0)));
            }
            case Kind::RowHeader: {
                const QHeaderView* h = m_view->verticalHeader();
                return QRect(0, h->sectionViewportPosition(m_row), h->width(),
                             h->sectionSize(m_row))
                    .translated(h->viewport()->mapToGlobal(QPoint(0, 0)));
            }
            case Kind::ColumnHeader: {
                const QHeaderView* h = m_view->horizontalHeader();
                return QRect(h->sectionViewportPosition(m_column), 0, h->sectionSize(m_column),
                             h->height())
                    .translated(h->viewport()->mapToGlobal(QPoint(0, 0)));
            }
            case Kind::Corner:
                return QRect(
                    m_view->mapToGlobal(QPoint(0, 0)),
                    QSize(m_view->verticalHeader()->width(), m_view->horizontalHeader()->height()));
        }
        return {};
    }
    QAccessible::Role role() const override {
        switch (m_kind) {
            case Kind::Cell:
                return QAccessible::Cell;
            case Kind::RowHeader:
                return QAccessible::RowHeader;
            case Kind::ColumnHeader:
                return QAccessible::ColumnHeader;
            case Kind::Corner:
                return QAccessible::Pane;
        }
        return QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid() || !m_view->isVisible()) {
            s.invisible = true;
            return s;
        }
        if (m_kind != Kind::Cell) return s;
        const QModelIndex at = m_view->model()->index(m_row, m_column);
        s.selectable = true;
        s.focusable = true;
        s.readOnly = true;
        s.selected = isSelected();
        s.focused = m_view->hasFocus() && m_view->currentIndex() == at;
        s.active = m_view->currentIndex() == at;
        // Sideways the cell counts as shown, so that a row is read whole;
        // a row out of the view's height is not.
        const QRect r = m_view->visualRect(at);
        const QRect area = m_view->viewport()->rect();
        s.invisible = r.bottom() < area.top() || r.top() > area.bottom();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableCellInterface && m_kind == Kind::Cell)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override {
        return isValid() && m_kind == Kind::Cell && m_view->selectionModel() &&
               m_view->selectionModel()->isSelected(m_view->model()->index(m_row, m_column));
    }
    // New header cells on every call, as Qt's own table gives them: the
    // caller keeps or frees them.
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        if (!m_view || m_view->horizontalHeader()->isHidden()) return {};
        return {new CellAccessible(m_view, Kind::ColumnHeader, -1, m_column)};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        if (!m_view || m_view->verticalHeader()->isHidden()) return {};
        return {new CellAccessible(m_view, Kind::RowHeader, m_row, -1)};
    }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<QTableView> m_view;
    Kind m_kind;
    int m_row;
    int m_column;
};

// The table. Its children are numbered as QTableView numbers them in its
// focus and selection events: row by row, the header row and the header
// column first when they are shown.
class TableAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TableAccessible(QTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    ~TableAccessible() override { Forget(); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    int childCount() const override {
        if (!model()) return 0;
        return (rowCount() + headerRow()) * (columnCount() + headerColumn());
    }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // The model tells of a new shape only while a screen reader
        // listens: a shape other than the cells were made for forgets them.
        if (const QSize shape(columnCount(), rowCount()); shape != m_shape) {
            Forget();
            m_shape = shape;
        }
        if (const auto known = m_children.constFind(index); known != m_children.cend())
            return QAccessible::accessibleInterface(*known);
        const int width = columnCount() + headerColumn();
        int row = index / width - headerRow();
        int column = index % width - headerColumn();
        Kind kind = Kind::Cell;
        if (row < 0 && column < 0)
            kind = Kind::Corner;
        else if (row < 0)
            kind = Kind::ColumnHeader;
        else if (column < 0)
            kind = Kind::RowHeader;
        auto* cell = new CellAccessible(view(), kind, row, column);
        m_children.insert(index, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* cell = dynamic_cast<const CellAccessible*>(child);
        if (!cell || cell->parent() != this) return -1;
        const int width = columnCount() + headerColumn();
        return (cell->row() + headerRow()) * width + cell->column() + headerColumn();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = view()->indexAt(at);
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = view()->currentIndex();
        return current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
        return child((row + headerRow()) * (columnCount() + headerColumn()) + column +
                     headerColumn());
    }
    int selectedCellCount() const override {
        return selection() ? static_cast<int>(selection()->selectedIndexes().size()) : 0;
    }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        if (selection())
            for (const QModelIndex& at : selection()->selectedIndexes())
                cells << cellAt(at.row(), at.column());
        return cells;
    }
    QString columnDescription(int column) const override {
        return model()
                   ? model()->headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString()
                   : QString();
    }
    QString rowDescription(int row) const override {
        return model() ? model()->headerData(row, Qt::Vertical).toString() : QString();
    }
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override { return model() ? model()->columnCount() : 0; }
    int rowCount() const override { return model() ? model()->rowCount() : 0; }
    QList<int> selectedColumns() const override {
        QList<int> columns;
        if (selection())
            for (const QModelIndex& at : selection()->selectedColumns()) columns << at.column();
        return columns;
    }
    QList<int> selectedRows() const override {
        QList<int> rows;
        if (selection())
            for (const QModelIndex& at : selection()->selectedRows()) rows << at.row();
        return rows;
    }
    bool isColumnSelected(int column) const override {
        return selection() && selection()->isColumnSelected(column);
    }
    bool isRowSelected(int row) const override {
        return selection() && selection()->isRowSelected(row);
    }
    // The window selects one cell at a time, by keyboard or mouse; a
    // whole row or column is not offered.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Rows or columns came or went: every child's number may have changed.
    void modelChange(QAccessibleTableModelChangeEvent*) override { Forget(); }

private:
    QTableView* view() const { return static_cast<QTableView*>(widget()); }
    QAbstractItemModel* model() const { return view()->model(); }
    QItemSelectionModel* selection() const { return view()->selectionModel(); }
    int headerRow() const { return view()->horizontalHeader()->isHidden() ? 0 : 1; }
    int headerColumn() const { return view()->verticalHeader()->isHidden() ? 0 : 1; }
    void Forget() const {
        for (const QAccessible::Id id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(id);
        m_children.clear();
    }

    mutable QHash<int, QAccessible::Id> m_children;
    mutable QSize m_shape;
};

}  // namespace

QAccessibleInterface* MakeBandTableAccessible(QTableView* view) {
    return new TableAccessible(view);
}

}  // namespace bands
