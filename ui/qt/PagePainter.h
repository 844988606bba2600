#pragma once
// Draws a laid-out report page. The preview, print and PDF all draw through here, so they show the same
// pages; the font is the one the layout measured text in.
#include <QRectF>

#include "platform/engine/PageModel.h"

class QPainter;

namespace hq::ui {

// A cell of a page, by band and cell index (for the text the search found).
struct CellRef {
    int band = -1;
    int cell = -1;
    bool valid() const { return band >= 0 && cell >= 0; }
};

// Draws the page into `sheet` (device coordinates of the painter), scaled to its width.
void paintPage(QPainter& painter, const engine::LaidOutPage& page, const QRectF& sheet, CellRef marked = {});

// Where a cell lies on the page, in points.
QRectF cellRect(const engine::LaidOutPage& page, CellRef ref);

}  // namespace hq::ui
