/*
 * Draws a laid-out report page with a QPainter. The optional marked cell is highlighted first,
 * then the rules, then the text of each band. cellRect gives a cell's box in page points, and
 * callers scale it. Painting is done in hundredths of a point, with fonts cached per size and
 * weight.
 */
#include "qt/PagePainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <map>

#include "platform/engine/TextMetrics.h"

namespace hq::ui {
namespace {

// Text is drawn in hundredths of a point, so font sizes keep their fractions on any device.
constexpr double kUnit = 100.0;

QFont reportFont(double size, bool bold) {
    QFont font(QString::fromLatin1(engine::kReportFontFamily));
    // The pixel size is in painter units, which are hundredths of a point after the scale in
    // paintPage, so 9.5 points become 950, with a minimum of 1.
    font.setPixelSize(std::max(1, static_cast<int>(size * kUnit + 0.5)));
    font.setBold(bold);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace

QRectF cellRect(const engine::LaidOutPage& page, CellRef ref) {
    // An invalid or out-of-range reference gives an empty rectangle.
    if (!ref.valid() || ref.band >= static_cast<int>(page.bands.size())) return {};
    const auto& band = page.bands[static_cast<std::size_t>(ref.band)];
    if (ref.cell >= static_cast<int>(band.cells.size())) return {};
    const auto& cell = band.cells[static_cast<std::size_t>(ref.cell)];
    return QRectF(cell.x, band.y, cell.width, band.height);
}

void paintPage(QPainter& painter, const engine::LaidOutPage& page, const QRectF& sheet, CellRef marked) {
    painter.save();
    painter.translate(sheet.topLeft());
    // k is pixels per point. Dividing by kUnit lets every coordinate be given in hundredths of a
    // point: with an 816-pixel sheet for a 612-point page, k is 4/3.
    const double k = sheet.width() / page.width;
    painter.scale(k / kUnit, k / kUnit);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (marked.valid()) {
        const QRectF r = cellRect(page, marked);
        // The highlight reaches one point (100 units) beyond each side of the cell.
        painter.fillRect(
            QRectF(r.x() * kUnit - 100, r.y() * kUnit, r.width() * kUnit + 200, r.height() * kUnit),
            QColor(0xFF, 0xD5, 0x4F));
    }
    for (const auto& rule : page.rules) {
        QPen pen(Qt::black);
        pen.setWidthF(rule.width * kUnit);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(rule.x1 * kUnit, rule.y1 * kUnit),
                         QPointF(rule.x2 * kUnit, rule.y2 * kUnit));
    }
    painter.setPen(Qt::black);
    // Text goes on its baseline at a place worked out from the layout's own widths (the font's advances,
    // the same the layout measured with): no text layout per cell, which is most of a PDF's time.
    struct Face {
        QFont font;
        double ascent = 0, descent = 0;
    };
    std::map<std::pair<int, bool>, Face> faces;
    auto face = [&](double size, bool bold) -> const Face& {
        // The key is the size in hundredths, rounded, together with bold, so 9.5 and 9.504 share
        // one entry.
        const auto key = std::make_pair(static_cast<int>(size * kUnit + 0.5), bold);
        auto it = faces.find(key);
        if (it == faces.end()) {
            Face f{reportFont(size, bold)};
            const QFontMetricsF metrics(f.font);
            f.ascent = metrics.ascent();
            f.descent = metrics.descent();
            it = faces.emplace(key, f).first;
        }
        return it->second;
    };
    for (const auto& band : page.bands) {
        const Face& f = face(band.fontSize, band.bold);
        painter.setFont(f.font);
        for (const auto& cell : band.cells) {
            if (cell.text.empty()) continue;
            const QString text = QString::fromStdString(cell.text);
            const QStringList lines = text.split(QLatin1Char('\n'));
            // Lines of a broken caption sit on the bottom of the band, like one-line captions beside them.
            const double each = band.kind == engine::BandKind::Captions ? band.fontSize * 1.25 : band.height;
            // The lines stack upward from the band's bottom. For a captions band at y 100, height
            // 30 and font size 8, each line takes 10, so two lines start at 110 and 120.
            double top = band.y + band.height - each * static_cast<double>(lines.size());
            for (qsizetype i = 0; i < lines.size(); ++i, top += each) {
                const double width = engine::textWidth(lines[i].toStdString(), band.fontSize, band.bold);
                double x = cell.x;
                if (cell.align == engine::Align::Right)
                    x = cell.x + cell.width - width;
                else if (cell.align == engine::Align::Center)
                    x = cell.x + (cell.width - width) / 2;
                // Centers the font's ascent and descent within the line's height to place the
                // baseline.
                const double baseline = top * kUnit + (each * kUnit + f.ascent - f.descent) / 2;
                painter.drawText(QPointF(x * kUnit, baseline), lines[i]);
            }
        }
    }
    painter.restore();
}

}  // namespace hq::ui
