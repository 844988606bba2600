#pragma once
// A grid of text cells (the hierarchical flex grid): Rows x Cols, the first FixedRows rows and FixedCols
// columns being headings. Row/Col is the current cell; RowSel/ColSel the other corner of the selection.
// Assignments raise nothing; cell changes are observed as entriesChanged.
#include <string>
#include <vector>

#include "platform/forms/Control.h"

namespace hq::forms {

class Grid : public ControlOf<Grid> {
  public:
    enum Alignment { AlignLeft = 1, AlignCenter = 4, AlignRight = 7, AlignGeneral = 9 };

    Grid(Form& form, std::string name, int index = -1);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    void setRows(int n);  // keeps the cells that remain
    void setCols(int n);
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    void setFixedRows(int n);
    void setFixedCols(int n);

    const std::string& textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, std::string text);
    // Empties every cell, keeping the size.
    void clear();
    // Writes rows of cells starting at (row, col), growing nothing: cells beyond the grid are a FormError.
    void fill(int row, int col, const std::vector<std::vector<std::string>>& cells);

    int row() const { return row_; }
    int col() const { return col_; }
    void setRow(int r);
    void setCol(int c);
    int rowSel() const { return rowSel_; }
    int colSel() const { return colSel_; }
    void setRowSel(int r);
    void setColSel(int c);
    int topRow() const { return topRow_; }
    void setTopRow(int r);

    int colWidth(int c) const;
    void setColWidth(int c, int twips);
    int colAlignment(int c) const;
    void setColAlignment(int c, int alignment);

    // Headings in the platform's format text: columns separated by "|", a leading "<", "^" or ">" aligns
    // the column, the text (blanks included) sets its width. Sets Cols and the texts of row 0.
    void setFormatString(const std::string& format);

    // Sorts the non-fixed rows by the texts of columns [fromCol, toCol] (compared in that order), stable.
    void sortRows(int fromCol, int toCol, bool ascending);

  private:
    void checkCell(int r, int c) const;
    void contentChanged();

    int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
    int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1, topRow_ = 1;
    std::vector<std::vector<std::string>> cells_;
    std::vector<int> colWidths_;
    std::vector<int> colAlignments_;
};

}  // namespace hq::forms
