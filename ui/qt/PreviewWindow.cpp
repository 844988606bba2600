#include "qt/PreviewWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QFileDialog>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <map>

#include "qt/HtmlScan.h"
#include "qt/PageCanvas.h"
#include "qt/PreviewExport.h"
#include "qt/SuitePalette.h"

namespace hq::ui {
namespace {

constexpr int kPageRole = Qt::UserRole;
constexpr int kOccurrenceRole = Qt::UserRole + 1;
constexpr std::size_t kPagesPerIndexPass = 4;

}  // namespace

PreviewWindow::PreviewWindow(const QString& caption, std::shared_ptr<const desktop::PreviewContent> content,
                             QWidget* parent)
    : QMainWindow(parent, Qt::Window), content_(std::move(content)) {
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setPalette(suitePalette());
    canvas_ = new PageCanvas;
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(canvas_);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    setCentralWidget(scroll_);

    groups_ = new QTreeWidget;
    groups_->setHeaderHidden(true);
    auto* dock = new QDockWidget(tr("Groups"), this);
    dock->setObjectName(QStringLiteral("groupTree"));
    dock->setWidget(groups_);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    connect(groups_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { jumpToGroup(item); });
    connect(groups_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { jumpToGroup(item); });

    buildToolBar();
    statusBar();
    indexer_ = new QTimer(this);
    indexer_->setInterval(0);
    connect(indexer_, &QTimer::timeout, this, [this] { indexSomeGroups(); });
    showPage(0);
    if (pageCount() > 0) indexer_->start();
    setWindowState(Qt::WindowMaximized);
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::buildToolBar() {
    QToolBar* bar = addToolBar(tr("Preview"));
    bar->setObjectName(QStringLiteral("previewBar"));
    bar->setMovable(false);
    bar->addAction(tr("Close"), QKeySequence(Qt::Key_Escape), this, &QWidget::close);
    bar->addAction(tr("Print..."), QKeySequence::Print, this, &PreviewWindow::print);
    bar->addAction(tr("Export..."), QKeySequence(Qt::CTRL | Qt::Key_E), this, &PreviewWindow::exportWithDialog);
    bar->addSeparator();
    bar->addAction(tr("|<"), QKeySequence(Qt::CTRL | Qt::Key_Home), this, &PreviewWindow::firstPage)
        ->setToolTip(tr("First page"));
    bar->addAction(tr("<"), QKeySequence(Qt::CTRL | Qt::Key_PageUp), this, &PreviewWindow::previousPage)
        ->setToolTip(tr("Previous page"));
    pageEntry_ = new QLineEdit;
    pageEntry_->setMaximumWidth(64);
    pageEntry_->setValidator(new QIntValidator(1, std::max(1, pageCount()), pageEntry_));
    pageEntry_->setToolTip(tr("Go to page"));
    connect(pageEntry_, &QLineEdit::returnPressed, this, [this] { goToPage(pageEntry_->text().toInt()); });
    bar->addWidget(pageEntry_);
    pageLabel_ = new QLabel;
    pageLabel_->setMargin(4);
    bar->addWidget(pageLabel_);
    bar->addAction(tr(">"), QKeySequence(Qt::CTRL | Qt::Key_PageDown), this, &PreviewWindow::nextPage)
        ->setToolTip(tr("Next page"));
    bar->addAction(tr(">|"), QKeySequence(Qt::CTRL | Qt::Key_End), this, &PreviewWindow::lastPage)
        ->setToolTip(tr("Last page"));
    bar->addSeparator();
    zoomBox_ = new QComboBox;
    zoomBox_->setEditable(true);
    zoomBox_->addItems({tr("Fit width"), tr("Whole page"), "50%", "75%", "100%", "125%", "150%", "200%"});
    zoomBox_->setToolTip(tr("Zoom"));
    connect(zoomBox_, &QComboBox::textActivated, this, [this](const QString& text) {
        if (text == tr("Fit width")) return setZoom(ZoomMode::FitWidth);
        if (text == tr("Whole page")) return setZoom(ZoomMode::WholePage);
        bool ok = false;
        const int percent = QString(text).remove('%').trimmed().toInt(&ok);
        if (ok && percent >= 10 && percent <= 800) setZoom(ZoomMode::Percent, percent);
        else say(tr("Zoom must be a percentage from 10 to 800."));
    });
    bar->addWidget(zoomBox_);
    bar->addSeparator();
    findBox_ = new QLineEdit;
    findBox_->setPlaceholderText(tr("Find text"));
    findBox_->setMaximumWidth(220);
    connect(findBox_, &QLineEdit::returnPressed, this, [this] { findNext(findBox_->text()); });
    bar->addWidget(findBox_);
    bar->addAction(tr("Find next"), QKeySequence::FindNext, this, [this] { findNext(findBox_->text()); });
    auto* focusFind = new QAction(this);
    focusFind->setShortcut(QKeySequence::Find);
    connect(focusFind, &QAction::triggered, findBox_, [this] { findBox_->setFocus(); findBox_->selectAll(); });
    addAction(focusFind);
}

int PreviewWindow::pageCount() const { return static_cast<int>(content_->pageCount()); }

QString PreviewWindow::pageStatus() const {
    return QStringLiteral("page %1 of %2").arg(currentPage()).arg(pageCount());
}

void PreviewWindow::goToPage(int page) {
    if (pageCount() == 0) return;
    showPage(std::clamp(page, 1, pageCount()) - 1);
}

void PreviewWindow::showPage(int index) {
    if (pageCount() == 0) {
        page_ = -1;
        canvas_->setPage(QString());
    } else if (index != page_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            canvas_->setPage(QString::fromStdString(content_->pageHtml(static_cast<std::size_t>(index))));
            page_ = index;
        } catch (const std::exception& e) {
            say(tr("The page cannot be shown: %1").arg(QString::fromUtf8(e.what())));
        }
        QApplication::restoreOverrideCursor();
        applyZoom();
        scroll_->verticalScrollBar()->setValue(0);
    }
    pageEntry_->setText(QString::number(currentPage()));
    pageLabel_->setText(pageStatus());
}

void PreviewWindow::setZoom(ZoomMode mode, int percent) {
    zoomMode_ = mode;
    zoomPercent_ = percent;
    applyZoom();
}

double PreviewWindow::zoom() const { return canvas_->zoom(); }

void PreviewWindow::applyZoom() {
    const QSize view = scroll_->viewport()->size();
    const double fitWidth = double(view.width() - 2 * kSheetMargin) / kPageWidthPx;
    const double fitHeight = double(view.height() - 2 * kSheetMargin) / canvas_->pageHeight();
    switch (zoomMode_) {
        case ZoomMode::FitWidth: canvas_->setZoom(fitWidth); break;
        case ZoomMode::WholePage: canvas_->setZoom(std::min(fitWidth, fitHeight)); break;
        case ZoomMode::Percent: canvas_->setZoom(zoomPercent_ / 100.0); break;
    }
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (zoomMode_ != ZoomMode::Percent) applyZoom();
}

bool PreviewWindow::findNext(const QString& text) {
    if (text.isEmpty() || pageCount() == 0) return false;
    // Carry on after the last match of the same text; a new text starts at the top of the page.
    QTextCursor from = text.compare(lastSearch_, Qt::CaseInsensitive) == 0 ? canvas_->found() : QTextCursor();
    lastSearch_ = text;
    QTextCursor hit = canvas_->document().find(text, from.isNull() ? 0 : from.selectionEnd());
    const int pages = pageCount();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (int step = 1; hit.isNull() && step <= pages; ++step) {
        const int p = (page_ + step) % pages;
        // A page is laid out only when its plain text holds the words.
        const std::string html = content_->pageHtml(static_cast<std::size_t>(p));
        if (!QString::fromStdString(html::plainText(html)).contains(text, Qt::CaseInsensitive)) continue;
        showPage(p);
        hit = canvas_->document().find(text);
        if (step % 16 == 0) QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    QApplication::restoreOverrideCursor();
    if (hit.isNull()) {
        canvas_->setFound(QTextCursor());
        say(tr("\"%1\" was not found.").arg(text));
        return false;
    }
    canvas_->setFound(hit);
    scrollToPoint(canvas_->pointOf(hit.selectionStart()));
    say(QString());
    return true;
}

QString PreviewWindow::foundText() const { return canvas_->found().selectedText(); }

void PreviewWindow::scrollToPoint(const QPointF& at) {
    scroll_->ensureVisible(int(at.x()), int(at.y()), 40, scroll_->viewport()->height() / 3);
}

bool PreviewWindow::groupsComplete() const { return indexedPages_ >= content_->pageCount(); }

void PreviewWindow::indexSomeGroups() {
    const std::size_t total = content_->pageCount();
    for (std::size_t n = 0; n < kPagesPerIndexPass && indexedPages_ < total; ++n, ++indexedPages_) {
        std::map<std::string, int> seen;  // the same caption twice on a page: which one to jump to
        std::vector<html::GroupMark> marks;
        try {
            marks = html::groupMarks(content_->pageHtml(indexedPages_));
        } catch (const std::exception&) {
            continue;
        }
        for (const auto& mark : marks) {
            const auto level = static_cast<std::size_t>(mark.level);
            groupPath_.resize(std::min(groupPath_.size(), level));
            QTreeWidgetItem* parent = groupPath_.empty() ? nullptr : groupPath_.back();
            auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(groups_);
            item->setText(0, QString::fromStdString(mark.caption));
            item->setData(0, kPageRole, static_cast<int>(indexedPages_));
            item->setData(0, kOccurrenceRole, seen[mark.caption]++);
            groupPath_.push_back(item);
        }
    }
    if (indexedPages_ >= total) indexer_->stop();
}

void PreviewWindow::jumpToGroup(QTreeWidgetItem* item) {
    if (!item) return;
    showPage(item->data(0, kPageRole).toInt());
    const QString caption = item->text(0);
    QTextCursor at;
    for (int k = 0; k <= item->data(0, kOccurrenceRole).toInt(); ++k) {
        QTextCursor next = canvas_->document().find(caption, at.isNull() ? 0 : at.selectionEnd());
        if (next.isNull()) break;
        at = next;
    }
    if (at.isNull()) return;
    scroll_->verticalScrollBar()->setValue(int(canvas_->pointOf(at.selectionStart()).y()) - kSheetMargin);
}

std::size_t PreviewWindow::exportTo(const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == "pdf") return writePdf(*content_, path), 0;
    if (ext == "html" || ext == "htm") return writeHtml(*content_, path), 0;
    if (ext == "csv") return writeCsv(*content_, path);
    if (ext == "xlsx") return writeXlsx(*content_, path, windowTitle());
    throw ExportError("Cannot export to " + path.toStdString() + ": use a .pdf, .xlsx, .csv or .html file.");
}

void PreviewWindow::exportWithDialog() {
    QString filter;
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Export report"), QString(),
        tr("PDF document (*.pdf);;Excel workbook (*.xlsx);;CSV, comma separated (*.csv);;Web page (*.html)"),
        &filter);
    if (path.isEmpty()) return;
    QString target = path;
    if (QFileInfo(target).suffix().isEmpty()) {
        const auto open = filter.indexOf("(*"), close = filter.indexOf(')', open);
        if (open >= 0 && close > open) target += filter.mid(open + 2, close - open - 2);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        exportTo(target);
        QApplication::restoreOverrideCursor();
        say(tr("Exported to %1").arg(target));
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        QMessageBox::critical(this, windowTitle(), QString::fromUtf8(e.what()));
    }
}

void PreviewWindow::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    printer.setFromTo(1, std::max(1, pageCount()));
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, std::max(1, pageCount()));
    if (dialog.exec() != QDialog::Accepted) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        printPages(*content_, printer);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        QMessageBox::critical(this, windowTitle(), QString::fromUtf8(e.what()));
        return;
    }
    QApplication::restoreOverrideCursor();
}

void PreviewWindow::say(const QString& text) {
    if (text.isEmpty()) statusBar()->clearMessage();
    else statusBar()->showMessage(text, 8000);
}

}  // namespace hq::ui
