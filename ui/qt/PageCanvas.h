#pragma once
// One report page drawn as a sheet of paper at a zoom factor, with the text found by the search marked.
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>
#include <memory>

namespace hq::ui {

class PageCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PageCanvas(QWidget* parent = nullptr);

    void setPage(const QString& html);
    QTextDocument& document() { return *doc_; }
    // The page's height in pixels at 100% (at least a sheet's height).
    double pageHeight() const;
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    void setFound(const QTextCursor& found);
    const QTextCursor& found() const { return found_; }
    // Where a position of the page's text is drawn, in canvas pixels.
    QPointF pointOf(int position) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void resizeToPage();

    std::unique_ptr<QTextDocument> doc_;
    QTextCursor found_;
    double zoom_ = 1.0;
};

constexpr int kSheetMargin = 12;  // grey border round the sheet, in pixels

}  // namespace hq::ui
