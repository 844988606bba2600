#pragma once
// A grid of text cells. The fixed rows and columns are the headings, shaded and out of the selection; a
// click on a row makes it current across all columns.
#include "platform/forms/Grid.h"
#include "qt/ControlBinder.h"

class QTableWidget;

namespace hq::ui {

class GridBinder : public ControlBinder {
    Q_OBJECT
  public:
    GridBinder(forms::Grid& grid, FormWindow& window);
    QTableWidget* table() const;

  protected:
    void applyContent() override;
    void applyValue() override;

  private:
    forms::Grid& model() const;
};

}  // namespace hq::ui
