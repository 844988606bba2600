#include "qt/PageCanvas.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPaintEvent>
#include <QTextBlock>
#include <QTextLayout>

#include "qt/PreviewExport.h"

namespace hq::ui {

PageCanvas::PageCanvas(QWidget* parent) : QWidget(parent), doc_(std::make_unique<QTextDocument>()) {
    setBackgroundRole(QPalette::Dark);
    setAutoFillBackground(true);
    resizeToPage();
}

void PageCanvas::setPage(const QString& html) {
    auto doc = std::make_unique<QTextDocument>();
    doc->setDocumentMargin(24);
    doc->setHtml(html);
    doc->setTextWidth(kPageWidthPx);
    found_ = QTextCursor();
    doc_ = std::move(doc);
    resizeToPage();
    update();
}

double PageCanvas::pageHeight() const { return std::max<double>(doc_->size().height(), kPageHeightPx); }

void PageCanvas::setZoom(double zoom) {
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    resizeToPage();
    update();
}

void PageCanvas::setFound(const QTextCursor& found) {
    found_ = found;
    update();
}

QPointF PageCanvas::pointOf(int position) const {
    const QTextBlock block = doc_->findBlock(position);
    QPointF at = doc_->documentLayout()->blockBoundingRect(block).topLeft();
    if (const QTextLayout* layout = block.layout()) {
        const QTextLine line = layout->lineForTextPosition(position - block.position());
        if (line.isValid()) at += QPointF(line.cursorToX(position - block.position()), line.y());
    }
    return at * zoom_ + QPointF(kSheetMargin, kSheetMargin);
}

void PageCanvas::resizeToPage() {
    setFixedSize(int(kPageWidthPx * zoom_) + 2 * kSheetMargin, int(pageHeight() * zoom_) + 2 * kSheetMargin);
}

void PageCanvas::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRectF sheet(kSheetMargin, kSheetMargin, kPageWidthPx * zoom_, pageHeight() * zoom_);
    p.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 60));
    p.fillRect(sheet, Qt::white);
    p.translate(sheet.topLeft());
    p.scale(zoom_, zoom_);
    const QRectF dirty = QRectF(event->rect()).translated(-sheet.topLeft());
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = QRectF(dirty.topLeft() / zoom_, dirty.size() / zoom_);
    ctx.palette.setColor(QPalette::Text, Qt::black);
    if (!found_.isNull() && found_.hasSelection()) {
        QAbstractTextDocumentLayout::Selection sel;
        sel.cursor = found_;
        sel.format.setBackground(QColor(0xFF, 0xD5, 0x4F));
        sel.format.setForeground(Qt::black);
        ctx.selections.append(sel);
    }
    p.setClipRect(ctx.clip);
    doc_->documentLayout()->draw(&p, ctx);
}

}  // namespace hq::ui
