/*
 * Shows a report's laid-out pages one at a time on a scrolling canvas, with page navigation, zoom,
 * find, a group tree, printing, page setup and background export. showPage is the one path that
 * loads a page into the canvas, and page entry, find and the group tree all go through it. The
 * group tree is built a batch of pages per timer tick, starting from indexedPages_, and groupPath_
 * keeps the open parent at each level from one tick to the next. Page setup clears both and starts
 * over, and an export pauses the timer while its worker thread reads the content. page_ is the
 * zero-based shown page, or -1 when there is none.
 */
#include "qt/PreviewWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <atomic>
#include <map>
#include <thread>

#include "platform/engine/ReportExport.h"
#include "qt/PageCanvas.h"
#include "qt/PreviewExport.h"
#include "qt/SuitePalette.h"

namespace hq::ui {
namespace {

// Each tree item stores its group header's zero-based page under this role and the header's band
// index under the next.
constexpr int kPageRole = Qt::UserRole;
constexpr int kOccurrenceRole = Qt::UserRole + 1;
// Pages laid out per tick of the group indexer; this bounds how long one tick keeps the window
// from handling input.
constexpr std::size_t kPagesPerIndexPass = 16;

}  // namespace

PreviewWindow::PreviewWindow(const QString& caption, std::shared_ptr<const desktop::PreviewContent> content,
                             QWidget* parent)
    : QMainWindow(parent, Qt::Window), content_(std::move(content)) {
    setWindowTitle(caption);
    // The window deletes itself when closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setPalette(suitePalette());
    // setWidget hands the canvas to the scroll area, which owns it from then on.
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

    // The tool bar must exist before showPage(0) below, which writes into pageEntry_ and
    // pageLabel_.
    buildToolBar();
    // Calling statusBar() creates the status bar now, so say() always has one.
    statusBar();
    indexer_ = new QTimer(this);
    // A timer with a zero interval fires whenever the event loop is idle, so the group tree grows
    // between user events.
    indexer_->setInterval(0);
    connect(indexer_, &QTimer::timeout, this, [this] { indexSomeGroups(); });
    showPage(0);
    // With no pages, showPage has already cleared the canvas, and the indexer is never started.
    if (pageCount() > 0) indexer_->start();
    // Maximised as the request asks; where no window manager maximises it, it still opens at a size that
    // fits the screen rather than the widgets' small natural size.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect free = screen->availableGeometry();
        // An available area of 1920 x 1040 gives a window of 1728 x 936.
        resize(free.width() * 9 / 10, free.height() * 9 / 10);
        move(free.center() - rect().center());
    }
    setWindowState(Qt::WindowMaximized);
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::buildToolBar() {
    QToolBar* bar = addToolBar(tr("Preview"));
    bar->setObjectName(QStringLiteral("previewBar"));
    bar->setMovable(false);
    // Escape closes the window, which also destroys it because of WA_DeleteOnClose.
    bar->addAction(tr("Close"), QKeySequence(Qt::Key_Escape), this, &QWidget::close);
    bar->addAction(tr("Print..."), QKeySequence::Print, this, &PreviewWindow::print);
    bar->addAction(tr("Page setup..."), this, &PreviewWindow::pageSetup);
    bar->addAction(tr("Export..."), QKeySequence(Qt::CTRL | Qt::Key_E), this,
                   &PreviewWindow::exportWithDialog);
    bar->addSeparator();
    bar->addAction(tr("|<"), QKeySequence(Qt::CTRL | Qt::Key_Home), this, &PreviewWindow::firstPage)
        ->setToolTip(tr("First page"));
    bar->addAction(tr("<"), QKeySequence(Qt::CTRL | Qt::Key_PageUp), this, &PreviewWindow::previousPage)
        ->setToolTip(tr("Previous page"));
    pageEntry_ = new QLineEdit;
    pageEntry_->setMaximumWidth(64);
    // The validator accepts 1 up to the page count, and at least 1, so an empty report still has a
    // valid range.
    pageEntry_->setValidator(new QIntValidator(1, std::max(1, pageCount()), pageEntry_));
    pageEntry_->setToolTip(tr("Go to page"));
    // goToPage clamps its input, so an empty entry, read as 0, goes to page 1.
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
        // The percent sign and blanks are removed before parsing, so "150%" and "150" both give
        // 150.
        const int percent = QString(text).remove('%').trimmed().toInt(&ok);
        if (ok && percent >= 10 && percent <= 800)
            setZoom(ZoomMode::Percent, percent);
        else
            say(tr("Zoom must be a percentage from 10 to 800."));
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
    // The platform's Find shortcut focuses the find box and selects its text, so typing replaces
    // the old search.
    connect(focusFind, &QAction::triggered, findBox_, [this] {
        findBox_->setFocus();
        findBox_->selectAll();
    });
    addAction(focusFind);
}

int PreviewWindow::pageCount() const {
    return static_cast<int>(content_->pageCount());
}

QString PreviewWindow::pageStatus() const {
    return QStringLiteral("page %1 of %2").arg(currentPage()).arg(pageCount());
}

void PreviewWindow::goToPage(int page) {
    if (pageCount() == 0) return;
    // User page numbers are 1-based and are clamped to the existing pages.
    showPage(std::clamp(page, 1, pageCount()) - 1);
}

void PreviewWindow::showPage(int index) {
    if (pageCount() == 0) {
        page_ = -1;
        canvas_->setPage(engine::LaidOutPage());
    } else if (index != page_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            canvas_->setPage(content_->page(static_cast<std::size_t>(index)));
            page_ = index;
        } catch (const std::exception& e) {
            say(tr("The page cannot be shown: %1").arg(QString::fromUtf8(e.what())));
        }
        QApplication::restoreOverrideCursor();
        // The zoom is reapplied for the new page's sheet size, and the view returns to the top.
        applyZoom();
        scroll_->verticalScrollBar()->setValue(0);
    }
    // Runs on every call, so the entry box is reset even when the page did not change.
    pageEntry_->setText(QString::number(currentPage()));
    pageLabel_->setText(pageStatus());
}

void PreviewWindow::setZoom(ZoomMode mode, int percent) {
    zoomMode_ = mode;
    zoomPercent_ = percent;
    applyZoom();
}

double PreviewWindow::zoom() const {
    return canvas_->zoom();
}

void PreviewWindow::applyZoom() {
    // The room the sheet has: the viewport less the border round the sheet and, since a zoomed page is
    // taller than the view, the vertical scroll bar it will bring.
    const QSize view = scroll_->maximumViewportSize();
    const int bar = scroll_->verticalScrollBar()->sizeHint().width();
    const QSizeF sheet = canvas_->sheetSize();
    // A 1000-pixel viewport, a 17-pixel scroll bar, a 12-pixel margin and a 595-wide sheet give
    // (1000 - 17 - 24) / 595, about 1.61.
    const double fitWidth = double(view.width() - bar - 2 * kSheetMargin) / sheet.width();
    const double fitHeight = double(view.height() - 2 * kSheetMargin) / sheet.height();
    switch (zoomMode_) {
        case ZoomMode::FitWidth:
            canvas_->setZoom(fitWidth);
            break;
        case ZoomMode::WholePage:
            canvas_->setZoom(std::min(fitWidth, fitHeight));
            break;
        case ZoomMode::Percent:
            canvas_->setZoom(zoomPercent_ / 100.0);
            break;
    }
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // A percent zoom stays fixed through resizes; only the fitted modes follow the window's size.
    if (zoomMode_ != ZoomMode::Percent) applyZoom();
}

namespace {

// The first cell of the page at or after `from` (band, cell) whose text holds the words.
CellRef findOnPage(const engine::LaidOutPage& page, const QString& text, CellRef from) {
    // A negative band starts at band 0; the search resumes at from.cell only in the starting band,
    // and later bands start at cell 0.
    for (int b = std::max(0, from.band); b < static_cast<int>(page.bands.size()); ++b) {
        const auto& cells = page.bands[static_cast<std::size_t>(b)].cells;
        for (int c = b == from.band ? from.cell : 0; c < static_cast<int>(cells.size()); ++c)
            if (QString::fromStdString(cells[static_cast<std::size_t>(c)].text)
                    .contains(text, Qt::CaseInsensitive))
                return {b, c};
    }
    // The default CellRef is invalid, which means no match.
    return {};
}

}  // namespace

bool PreviewWindow::findNext(const QString& text) {
    if (text.isEmpty() || pageCount() == 0) return false;
    // Carry on after the last match of the same text; a new text starts at the top of the page.
    CellRef from{0, 0};
    // Resumes only when the text is the same apart from case, a hit is still marked, and that hit
    // is on the page now shown.
    if (text.compare(lastSearch_, Qt::CaseInsensitive) == 0 && canvas_->found().valid() &&
        foundPage_ == page_)
        from = {canvas_->found().band, canvas_->found().cell + 1};
    lastSearch_ = text;
    CellRef hit = findOnPage(canvas_->page(), text, from);
    const int pages = pageCount();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Walks the following pages, wrapping past the last, for at most `pages` steps: with 5 pages
    // and page_ 3, it visits 4, 0, 1, 2 and then 3, which it searches from the top.
    for (int step = 1; !hit.valid() && step <= pages; ++step) {
        const int p = (page_ + step) % pages;
        const engine::LaidOutPage page = content_->page(static_cast<std::size_t>(p));
        hit = findOnPage(page, text, {0, 0});
        if (hit.valid()) showPage(p);
        // Every 16 pages, pending events other than user input are handled, so the window repaints
        // during a long search without taking clicks or keys.
        if (step % 16 == 0) QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    QApplication::restoreOverrideCursor();
    if (!hit.valid()) {
        canvas_->setFound({});
        say(tr("\"%1\" was not found.").arg(text));
        return false;
    }
    canvas_->setFound(hit);
    // Records which page holds the hit, so the next findNext on that page resumes after it.
    foundPage_ = page_;
    const QRectF at = canvas_->rectOf(hit);
    scrollToPoint(at.topLeft());
    say(QString());
    return true;
}

QString PreviewWindow::foundText() const {
    const CellRef f = canvas_->found();
    if (!f.valid()) return {};
    return QString::fromStdString(
        canvas_->page().bands[static_cast<std::size_t>(f.band)].cells[static_cast<std::size_t>(f.cell)].text);
}

void PreviewWindow::scrollToPoint(const QPointF& at) {
    // Margins of 40 pixels across and a third of the viewport's height keep the hit away from the
    // view's edge.
    scroll_->ensureVisible(int(at.x()), int(at.y()), 40, scroll_->viewport()->height() / 3);
}

bool PreviewWindow::groupsComplete() const {
    return indexedPages_ >= content_->pageCount();
}

void PreviewWindow::indexSomeGroups() {
    const std::size_t total = content_->pageCount();
    // With 40 pages, successive ticks cover pages 0 to 15, 16 to 31 and 32 to 39.
    const std::size_t upTo = std::min(total, indexedPages_ + kPagesPerIndexPass);
    try {
        content_->forEachPage(indexedPages_, upTo - 1, [&](const engine::LaidOutPage& page) {
            // page.number is 1-based, while the tree stores 0-based indexes.
            const int pageIndex = page.number - 1;
            for (std::size_t b = 0; b < page.bands.size(); ++b) {
                const auto& band = page.bands[b];
                if (band.kind != engine::BandKind::GroupHeader || band.cells.empty()) continue;
                const auto level = static_cast<std::size_t>(band.level);
                // A header at level L keeps only the L open groups above it as ancestors and then
                // becomes the open group for level L: a path of 3 items and a level-1 header keeps
                // one ancestor.
                groupPath_.resize(std::min(groupPath_.size(), level));
                QTreeWidgetItem* parent = groupPath_.empty() ? nullptr : groupPath_.back();
                auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(groups_);
                item->setText(0, QString::fromStdString(band.cells.front().text));
                item->setData(0, kPageRole, pageIndex);
                item->setData(0, kOccurrenceRole, static_cast<int>(b));
                groupPath_.push_back(item);
            }
            return true;
        });
    } catch (const std::exception&) {
    }
    indexedPages_ = upTo;
    if (indexedPages_ >= total) indexer_->stop();
}

void PreviewWindow::jumpToGroup(QTreeWidgetItem* item) {
    if (!item) return;
    showPage(item->data(0, kPageRole).toInt());
    // The stored band index, with cell 0, locates the group header on its page.
    const CellRef at{item->data(0, kOccurrenceRole).toInt(), 0};
    // When that band does not exist on the page now shown, for instance after a failed load, the
    // view is left as it is.
    if (!cellRect(canvas_->page(), at).isValid()) return;
    scroll_->verticalScrollBar()->setValue(int(canvas_->rectOf(at).y()) - kSheetMargin);
}

void PreviewWindow::exportTo(const QString& path) {
    // Runs in the calling thread, with no progress callback.
    content_->exportTo(path.toStdString(), {});
}

QString PreviewWindow::exportInBackground(const QString& path) {
    struct Progress {
        std::atomic<long> done{0}, total{0};
        std::atomic<bool> cancel{false}, finished{false};
        bool cancelled = false;
        QString error;
    };
    auto state = std::make_shared<Progress>();
    // The database connection serves one thread at a time: while the export reads it, nothing else in the
    // program may (the dialog keeps the windows from input, and the group tree waits).
    const bool indexing = indexer_->isActive();
    indexer_->stop();
    // The worker holds its own shared_ptr copies of the content and the state; it is joined before
    // this function returns.
    std::thread worker([content = content_, target = path.toStdString(), state] {
        try {
            // The callback runs on the worker thread and touches only atomics; `cancelled` and
            // `error` are plain fields, read only after join().
            content->exportTo(target, [state](long done, long total) {
                state->done = done;
                state->total = total;
                return !state->cancel.load();
            });
        } catch (const engine::ExportCancelled&) {
            state->cancelled = true;
        } catch (const std::exception& e) {
            state->error = QString::fromUtf8(e.what());
        }
        // `finished` is set last, so the poll quits only after any error or cancellation has been
        // recorded.
        state->finished = true;
    });
    // A range of 0 to 1000 shows progress in tenths of a percent: 250 of 1000 records gives 250.
    QProgressDialog dialog(tr("Exporting to %1...").arg(QFileInfo(path).fileName()), tr("Cancel"), 0, 1000,
                           this);
    dialog.setWindowTitle(windowTitle());
    // Application-modal, so no window takes input while the worker uses the content.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setMinimumDuration(400);
    // Auto reset and auto close are off, so reaching the maximum neither hides nor resets the
    // dialog before the worker has finished.
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(50);
    connect(&dialog, &QProgressDialog::canceled, &dialog, [state] { state->cancel = true; });
    // Every 50 ms this copies progress into the dialog and passes on a cancel; the loop quits once
    // the worker is finished.
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (dialog.wasCanceled()) state->cancel = true;
        const long total = state->total;
        if (total > 0) dialog.setValue(static_cast<int>(1000.0 * double(state->done) / double(total)));
        if (state->finished) loop.quit();
    });
    poll.start();
    loop.exec();
    worker.join();
    dialog.close();
    if (indexing) indexer_->start();
    // A cancellation is returned as a status message, while any other error is thrown to the
    // caller.
    if (state->cancelled) return tr("The export was cancelled; no file was written.");
    if (!state->error.isEmpty()) throw ExportError(state->error.toStdString());
    return tr("Exported to %1").arg(path);
}

QString PreviewWindow::suggestedFileName() const {
    QString name = windowTitle();
    // Everything from " - Printed on " onward is dropped, but only when that text does not start
    // at the first character.
    const qsizetype stamp = name.indexOf(QStringLiteral(" - Printed on "));
    if (stamp > 0) name = name.left(stamp);
    // Dates keep their parts with "-"; other characters a file name may not hold become blanks.
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    // Backslash, colon, star, question mark, double quote, angle brackets, bar and control
    // characters become blanks.
    name.replace(QRegularExpression(QStringLiteral("[\\\\:*?\"<>|\\x00-\\x1f]")), QStringLiteral(" "));
    name = name.simplified();
    while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
    // Longer names are cut to 120 characters.
    if (name.size() > 120) name = name.left(120).trimmed();
    return name.isEmpty() ? QStringLiteral("report") : name;
}

void PreviewWindow::exportWithDialog() {
    QString filter;
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Export report"), suggestedFileName() + QStringLiteral(".pdf"),
        tr("PDF document (*.pdf);;Excel workbook (*.xlsx);;CSV, comma separated (*.csv);;Web page (*.html)"),
        &filter);
    if (path.isEmpty()) return;
    QString target = path;
    // A name without a suffix gets the one from the chosen filter: "PDF document (*.pdf)" yields
    // ".pdf".
    if (QFileInfo(target).suffix().isEmpty()) {
        const auto open = filter.indexOf("(*"), close = filter.indexOf(')', open);
        if (open >= 0 && close > open) target += filter.mid(open + 2, close - open - 2);
    }
    try {
        // Success and cancellation messages go to the status bar; failures go to a message box.
        say(exportInBackground(target));
    } catch (const std::exception& e) {
        QMessageBox::critical(this, windowTitle(), QString::fromUtf8(e.what()));
    }
}

void PreviewWindow::pageSetup() {
    QPrinter printer(QPrinter::HighResolution);
    const engine::PageSetup current = content_->pageSetup();
    // The dialog starts from the current paper size, in points, and the current orientation.
    printer.setPageSize(QPageSize(QSizeF(current.paperWidth, current.paperHeight), QPageSize::Point));
    printer.setPageOrientation(current.orientation == engine::PageSetup::Orientation::Landscape
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
    QPageSetupDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    engine::PageSetup setup = current;
    // The chosen paper size is read back in points, the unit the engine's page setup holds.
    const QSizeF paper = printer.pageLayout().pageSize().size(QPageSize::Point);
    setup.paperWidth = paper.width();
    setup.paperHeight = paper.height();
    setup.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape
                            ? engine::PageSetup::Orientation::Landscape
                            : engine::PageSetup::Orientation::Portrait;
    content_->setPageSetup(setup);
    // Everything drawn from the old layout goes.
    groups_->clear();
    groupPath_.clear();
    indexedPages_ = 0;
    // Setting -1 forces showPage(0) to reload, even when page 0 was already shown.
    page_ = -1;
    // A new validator is installed because the page count may change with the new layout.
    pageEntry_->setValidator(new QIntValidator(1, std::max(1, pageCount()), pageEntry_));
    showPage(0);
    // Indexing restarts from page 0 on the new layout.
    indexer_->start();
}

void PreviewWindow::print() {
    QPrinter printer(QPrinter::HighResolution);
    // The print dialog makes the print-to-file name from the document name: it must be one a file can have.
    printer.setDocName(suggestedFileName());
    // The preset range is all pages, and at least 1 for an empty report.
    printer.setFromTo(1, std::max(1, pageCount()));
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, std::max(1, pageCount()));
    if (dialog.exec() != QDialog::Accepted) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // printPages throws ExportError when the printer cannot be opened; the cursor is restored
        // on both paths.
        printPages(*content_, printer);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        QMessageBox::critical(this, windowTitle(), QString::fromUtf8(e.what()));
        return;
    }
    QApplication::restoreOverrideCursor();
}

void PreviewWindow::say(const QString& text) {
    // An empty text clears the status bar; any other message disappears after 8 seconds.
    if (text.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(text, 8000);
}

}  // namespace hq::ui
