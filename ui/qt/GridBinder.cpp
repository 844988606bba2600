/*
 * Shows a forms::Grid as a read-only QTableWidget and turns the user's row changes and double
 * clicks into the model's user actions. applyContent rewrites every cell from the model, and
 * applyValue moves the table's current cell to the model's row.
 */
#include "qt/GridBinder.h"

#include <QHeaderView>
#include <QTableWidget>

#include "platform/forms/UserActions.h"
#include "qt/FormWindow.h"

namespace hq::ui {

namespace {

// Center and right have their own alignment; any other value, unknown ones included, falls back to
// left.
Qt::Alignment alignmentOf(int gridAlignment) {
    switch (gridAlignment) {
        case forms::Grid::AlignCenter:
            return Qt::AlignCenter;
        case forms::Grid::AlignRight:
            return Qt::AlignRight | Qt::AlignVCenter;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

}  // namespace

GridBinder::GridBinder(forms::Grid& grid, FormWindow& window) : ControlBinder(grid, window) {
    auto* t = new QTableWidget;
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    setWidget(t);
    connect(t, &QTableWidget::currentCellChanged, this, [this](int row) {
        // Heading rows are never sent. A row equal to the model's own is skipped, so the
        // setCurrentCell in applyValue does not come back to the model as a user selection.
        if (row < model().fixedRows() || row == model().row()) return;
        userAction([&] { forms::user::selectRow(model(), row); });
    });
    connect(t, &QTableWidget::cellDoubleClicked, this,
            [this] { userAction([&] { forms::user::doubleClick(control_); }); });
}

QTableWidget* GridBinder::table() const {
    return static_cast<QTableWidget*>(widget());
}
forms::Grid& GridBinder::model() const {
    return static_cast<forms::Grid&>(control_);
}

void GridBinder::applyContent() {
    auto* t = table();
    const auto& g = model();
    t->setRowCount(g.rows());
    t->setColumnCount(g.cols());
    const QBrush heading = t->palette().button();
    for (int c = 0; c < g.cols(); ++c) {
        // A negative width leaves the column as it is; any other width is in twips and is
        // converted by the window.
        if (g.colWidth(c) >= 0) t->setColumnWidth(c, window_.toPixels(g.colWidth(c)));
        for (int r = 0; r < g.rows(); ++r) {
            QTableWidgetItem* it = t->item(r, c);
            // Existing items are reused, so a refresh only rewrites their text, alignment, flags
            // and shading.
            if (!it) t->setItem(r, c, it = new QTableWidgetItem);
            it->setText(QString::fromStdString(g.textMatrix(r, c)));
            const bool fixed = r < g.fixedRows() || c < g.fixedCols();
            it->setTextAlignment(fixed ? Qt::AlignCenter : alignmentOf(g.colAlignment(c)));
            it->setFlags(fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            it->setBackground(fixed ? heading : QBrush());
        }
    }
}

void GridBinder::applyValue() {
    auto* t = table();
    const auto& g = model();
    if (g.row() < t->rowCount() && g.col() < t->columnCount()) {
        // The column is kept out of the headings. With one fixed column and the model at column 0,
        // the current cell lands on column 1.
        if (t->currentRow() != g.row()) t->setCurrentCell(g.row(), std::max(g.col(), g.fixedCols()));
    }
}

}  // namespace hq::ui
