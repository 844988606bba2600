#pragma once
// The pick dialog: the rows of a lookup in a grid with the given column captions and widths (a width of 0
// hides the column), a search box that filters the rows as the user types, on the default search field
// unless the user picks another column, and OK / Cancel. A double click picks a row.
#include <QDialog>
#include <optional>

#include "platform/desktop/Desktop.h"

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace hq::ui {

class PickDialog : public QDialog {
    Q_OBJECT
  public:
    explicit PickDialog(const desktop::PickRequest& request, QWidget* parent = nullptr);

    // The chosen row's index in the request (after accept), or nothing.
    std::optional<std::size_t> chosenRow() const;

    QLineEdit* searchBox() const { return search_; }
    QComboBox* searchField() const { return field_; }
    QTableWidget* table() const { return table_; }
    // Rows still shown by the filter, as indexes into the request's rows.
    std::vector<std::size_t> shownRows() const;

  private:
    void fill();
    void filter();
    int toPixels(int twips) const;

    const desktop::PickRequest& request_;
    QLineEdit* search_;
    QComboBox* field_;
    QTableWidget* table_;
};

}  // namespace hq::ui
