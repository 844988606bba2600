/*
 * Builds a lookup grid from a PickRequest and keeps it filtered as the user types. The constructor
 * lays out the widgets and wires their signals, then fill() loads the headers, the column widths
 * and every row once. After that, filter() only hides or shows rows, so a table row number always
 * equals the request row index, which is what chosenRow() and shownRows() return. The dialog keeps
 * a reference to the request, so the request must outlive it.
 */
#include "qt/PickDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "qt/SuitePalette.h"

namespace hq::ui {

PickDialog::PickDialog(const desktop::PickRequest& request, QWidget* parent)
    : QDialog(parent), request_(request) {
    setWindowTitle(QString::fromStdString(request.caption));
    setPalette(suitePalette());
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Search in"), this));
    field_ = new QComboBox(this);
    top->addWidget(field_);
    search_ = new QLineEdit(this);
    search_->setClearButtonEnabled(true);
    top->addWidget(search_, 1);
    layout->addLayout(top);
    table_ = new QTableWidget(this);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    layout->addWidget(table_, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // OK closes the dialog only when a visible row is current; with every row filtered out,
        // pressing it does nothing and the dialog stays open.
        if (chosenRow()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double click selects the clicked row before accepting, so chosenRow() reports that row.
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        table_->selectRow(row);
        accept();
    });
    connect(search_, &QLineEdit::textChanged, this, [this] { filter(); });
    connect(field_, &QComboBox::currentIndexChanged, this, [this] { filter(); });
    // fill() needs field_ and table_ to exist, because it adds the search-field entries and ends
    // with a first filter() pass.
    fill();
    search_->setFocus();
    resize(720, 480);
}

// Widths arrive in twips, 1440 to the inch: at 96 logical dpi, the default 1500 becomes
// qRound(1500 * 96 / 1440) = 100 pixels.
int PickDialog::toPixels(int twips) const {
    return qRound(twips * logicalDpiX() / 1440.0);
}

void PickDialog::fill() {
    const auto& names = request_.fieldNames;
    const int cols = static_cast<int>(names.size());
    table_->setColumnCount(cols);
    QStringList headers;
    for (int c = 0; c < cols; ++c) {
        const std::size_t i = static_cast<std::size_t>(c);
        // A missing caption falls back to the field name, so a request with fewer captions than
        // fields still labels every column.
        const std::string& caption = i < request_.captions.size() ? request_.captions[i] : names[i];
        headers << QString::fromStdString(caption);
        // A missing width defaults to 1500 twips; a width of zero or less hides the column, but
        // the column stays in the search-field list.
        const int width = i < request_.widths.size() ? request_.widths[i] : 1500;
        // The item data is the column number that filter() reads back.
        field_->addItem(QString::fromStdString(caption), c);
        if (width <= 0)
            table_->setColumnHidden(c, true);
        else
            table_->setColumnWidth(c, toPixels(width));
    }
    table_->setHorizontalHeaderLabels(headers);
    table_->setRowCount(static_cast<int>(request_.rows.size()));
    for (std::size_t r = 0; r < request_.rows.size(); ++r) {
        for (int c = 0; c < cols; ++c) {
            const auto& row = request_.rows[r];
            const std::size_t i = static_cast<std::size_t>(c);
            auto* item =
                new QTableWidgetItem(QString::fromStdString(i < row.size() ? row[i] : std::string()));
            // UserRole holds the request row index; rows are never sorted or removed, so it equals
            // the table row.
            item->setData(Qt::UserRole, static_cast<qulonglong>(r));
            table_->setItem(static_cast<int>(r), c, item);
        }
    }
    // Changing the index already triggers filter() through the signal; the explicit call below
    // covers the case where the index did not change.
    if (request_.defaultField >= 0 && request_.defaultField < cols)
        field_->setCurrentIndex(request_.defaultField);
    filter();
}

void PickDialog::filter() {
    // An empty or all-blank search shows every row; otherwise a row matches on a case-insensitive
    // substring test in the chosen column only.
    const QString needle = search_->text().trimmed();
    const int col = field_->currentData().toInt();
    int firstShown = -1;
    for (int r = 0; r < table_->rowCount(); ++r) {
        const QTableWidgetItem* item = table_->item(r, col);
        const bool match = needle.isEmpty() || (item && item->text().contains(needle, Qt::CaseInsensitive));
        table_->setRowHidden(r, !match);
        if (match && firstShown < 0) firstShown = r;
    }
    // The first row that still matches stays chosen, so Enter picks it as the user narrows the list.
    const int current = table_->currentRow();
    // A current row that is still visible is kept, so typing more does not move the pick away from
    // a row that still matches.
    if (current < 0 || table_->isRowHidden(current)) {
        if (firstShown >= 0)
            table_->selectRow(firstShown);
        else
            table_->clearSelection(), table_->setCurrentCell(-1, -1);
    }
}

std::vector<std::size_t> PickDialog::shownRows() const {
    std::vector<std::size_t> rows;
    for (int r = 0; r < table_->rowCount(); ++r)
        if (!table_->isRowHidden(r)) rows.push_back(static_cast<std::size_t>(r));
    return rows;
}

std::optional<std::size_t> PickDialog::chosenRow() const {
    const int r = table_->currentRow();
    // Returns nothing when no row is current, or when the current row is hidden by the filter.
    if (r < 0 || table_->isRowHidden(r)) return std::nullopt;
    return static_cast<std::size_t>(r);
}

}  // namespace hq::ui
