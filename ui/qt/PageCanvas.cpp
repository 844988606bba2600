/*
 * Holds one laid-out page and paints it through paintPage onto a white sheet with a shadow, set in
 * a dark margin. The widget's fixed size follows the page and the zoom, so a scroll area around it
 * can scroll.
 */
#include "qt/PageCanvas.h"

#include <QPaintEvent>
#include <QPainter>

namespace hq::ui {

PageCanvas::PageCanvas(QWidget* parent) : QWidget(parent) {
    setBackgroundRole(QPalette::Dark);
    setAutoFillBackground(true);
    // With no bands, paintEvent draws only the blank sheet until setPage provides a page.
    page_.bands.clear();
    resizeToPage();
}

void PageCanvas::setPage(engine::LaidOutPage page) {
    page_ = std::move(page);
    found_ = {};
    resizeToPage();
    update();
}

QSizeF PageCanvas::sheetSize() const {
    return QSizeF(page_.width, page_.height) * kPixelsPerPoint;
}

void PageCanvas::setZoom(double zoom) {
    // The zoom is clamped to the range 0.1 to 8.0.
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    resizeToPage();
    update();
}

void PageCanvas::setFound(CellRef found) {
    found_ = found;
    update();
}

QRectF PageCanvas::rectOf(CellRef ref) const {
    const QRectF r = cellRect(page_, ref);
    const double k = kPixelsPerPoint * zoom_;
    // Uses the same origin and scale as paintEvent, so the rectangle matches what is drawn.
    return QRectF(kSheetMargin + r.x() * k, kSheetMargin + r.y() * k, r.width() * k, r.height() * k);
}

void PageCanvas::resizeToPage() {
    const QSizeF sheet = sheetSize() * zoom_;
    // A sheet 612 points wide is 816 pixels at 100%; at zoom 1.5 it is 1224, and the widget is
    // 1248 wide.
    setFixedSize(int(sheet.width()) + 2 * kSheetMargin, int(sheet.height()) + 2 * kSheetMargin);
}

void PageCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF sheet(QPointF(kSheetMargin, kSheetMargin), sheetSize() * zoom_);
    p.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 60));
    p.fillRect(sheet, Qt::white);
    if (!page_.bands.empty()) paintPage(p, page_, sheet, found_);
}

}  // namespace hq::ui
