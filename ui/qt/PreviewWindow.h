#pragma once
// The report preview: one window per report run, captioned with the request's title and opened maximised.
// It pages through the report (first, previous, next, last, a page number typed in, "page n of m"), zooms
// (fit width, whole page, a percentage), finds text from the current place onwards across pages, jumps to a
// group from the group tree, prints, and exports to PDF, Excel (XLSX), CSV and HTML.
//
// Pages are asked of the content one at a time as they are shown or searched. The group tree fills in the
// background a few pages per pass of the event loop, so a long report opens at once. Exports run on a
// worker thread behind a progress dialog with Cancel, so the window stays responsive.
#include <QMainWindow>
#include <memory>
#include <vector>

#include "platform/desktop/Desktop.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace hq::ui {

class PageCanvas;

class PreviewWindow : public QMainWindow {
    Q_OBJECT
  public:
    PreviewWindow(const QString& caption, std::shared_ptr<const desktop::PreviewContent> content,
                  QWidget* parent = nullptr);
    ~PreviewWindow() override;

    const desktop::PreviewContent& content() const { return *content_; }
    int pageCount() const;
    int currentPage() const { return page_ + 1; }  // 1-based; 0 when the report has no page
    QString pageStatus() const;                    // "page n of m"
    void goToPage(int page);                       // 1-based, clamped
    void firstPage() { goToPage(1); }
    void previousPage() { goToPage(currentPage() - 1); }
    void nextPage() { goToPage(currentPage() + 1); }
    void lastPage() { goToPage(pageCount()); }

    enum class ZoomMode { FitWidth, WholePage, Percent };
    void setZoom(ZoomMode mode, int percent = 100);
    double zoom() const;

    // Finds the text after the last match (or from the top of the current page), going on through the
    // following pages and round to the start. False when the report does not hold it.
    bool findNext(const QString& text);
    QString foundText() const;  // the text of the cell found

    QTreeWidget* groupTree() const { return groups_; }
    bool groupsComplete() const;
    void jumpToGroup(QTreeWidgetItem* item);

    // Exports by the file's extension (.pdf, .xlsx, .csv, .html/.htm) on this thread. Throws.
    void exportTo(const QString& path);
    // Exports on a worker thread behind a progress dialog with Cancel; returns when it is done. The
    // message for the user: where the report went, that it was cancelled, or why it failed.
    QString exportInBackground(const QString& path);
    // The print dialog, then the pages it asks for.
    void print();
    // Paper and orientation; the pages are laid out again.
    void pageSetup();
    // The export dialog: file type and place chosen by the user.
    void exportWithDialog();
    // A file name for the report made from its title, safe on any file system ("Items in stock 31-03-2024").
    QString suggestedFileName() const;

    PageCanvas* canvas() const { return canvas_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildToolBar();
    void showPage(int index);
    void applyZoom();
    void indexSomeGroups();
    void scrollToPoint(const QPointF& at);
    void say(const QString& text);

    std::shared_ptr<const desktop::PreviewContent> content_;
    int page_ = -1;
    ZoomMode zoomMode_ = ZoomMode::FitWidth;
    int zoomPercent_ = 100;
    PageCanvas* canvas_;
    QScrollArea* scroll_;
    QLineEdit* pageEntry_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QLineEdit* findBox_ = nullptr;
    QTreeWidget* groups_;
    QTimer* indexer_;
    std::size_t indexedPages_ = 0;
    std::vector<QTreeWidgetItem*> groupPath_;  // the last group item met at each level while indexing
    QString lastSearch_;
    int foundPage_ = -1;
};

}  // namespace hq::ui
