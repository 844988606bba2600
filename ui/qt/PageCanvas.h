#pragma once
// One report page drawn as a sheet of paper at a zoom factor, with the cell the search found marked.
#include <QWidget>

#include "platform/engine/PageModel.h"
#include "qt/PagePainter.h"

namespace hq::ui {

class PageCanvas : public QWidget {
    Q_OBJECT
  public:
    explicit PageCanvas(QWidget* parent = nullptr);

    void setPage(engine::LaidOutPage page);
    const engine::LaidOutPage& page() const { return page_; }
    // The sheet's size in pixels at 100% (96 pixels to the inch).
    QSizeF sheetSize() const;
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    void setFound(CellRef found);
    CellRef found() const { return found_; }
    // Where a cell is drawn, in canvas pixels.
    QRectF rectOf(CellRef ref) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void resizeToPage();

    engine::LaidOutPage page_;
    CellRef found_;
    double zoom_ = 1.0;
};

constexpr int kSheetMargin = 12;  // grey border round the sheet, in pixels
constexpr double kPixelsPerPoint = 96.0 / 72.0;

}  // namespace hq::ui
