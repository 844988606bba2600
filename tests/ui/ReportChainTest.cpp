// From OK to the preview on screen: the real window, the report engine and the Qt desktop together.
#include <gtest/gtest.h>

#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include "ModalAnswer.h"
#include "QtApp.h"
#include "qt/PreviewExport.h"
#include "qt/PreviewWindow.h"
#include "qt/QtDesktop.h"
#include "reports/RequestEvents.h"
#include "window/WindowFixture.h"

namespace hq::ui {
namespace {

class ReportChain : public hq::test::WindowFixture {
  protected:
    ReportChain() {
        // Called first in the body, before the export writers are registered or any item, movement
        // or report is added to the suite database.
        test::app();
        // The writers must be registered before the test calls exportTo for the PDF, XLSX and CSV
        // files.
        registerExportWriters();
        // Adds items B0, B1 and B2 in Beverages. Each is received into the godown with quantities
        // 4, 5 and 6 at a unit cost of 2. That gives the three records the request must report,
        // and B0's quantity of 4 is the number the workbook check looks for.
        for (int i = 0; i < 3; ++i) {
            const int item = db.addItem(beverages, "B" + std::to_string(i), "Acme");
            hq::test::MovementSpec m;
            m.type = "RCV";
            m.godownId = godown;
            m.itemId = item;
            m.qtyIn = 4 + i;
            m.unitCost = 2;
            db.addMovement(m);
        }
        report("inv7", "Items in stock");
        // Each report request arrives as JSON and is kept in `requests`. The destructor clears the
        // listener so the lambda, which holds this fixture's `this`, is not called after the
        // fixture is gone.
        reports::setRequestListener([this](const nlohmann::json& e) { requests.push_back(e); });
    }
    ~ReportChain() override { reports::setRequestListener({}); }

    // Members are built after the base fixture, so this Qt desktop is installed after the base
    // class's recording desktop. It stays installed for as long as `installed` lives.
    std::shared_ptr<QtDesktop> qt = std::make_shared<QtDesktop>();
    desktop::ScopedDesktop installed{qt};
    std::vector<nlohmann::json> requests;
};

TEST_F(ReportChain, OkOpensAPreviewWithRowsThatExportsToPdfAndXlsx) {
    auto& w = open();
    select("inv7");
    // Choosing the godown picks the location that holds the three Beverages items.
    forms::user::choose(w.combo("cboGodown"), "Main Godown");
    forms::user::click(w.button("cmdOk"));

    // A single OK click must raise exactly one request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["records"], 3);
    ASSERT_EQ(qt->openPreviews(), 1u);
    PreviewWindow* preview = qt->topPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle().toStdString(), requests[0]["title"].get<std::string>());
    // Three rows fit on one page, so the preview reports one page.
    EXPECT_EQ(preview->pageStatus(), "page 1 of 1");

    QTemporaryDir dir;
    const QString pdf = dir.filePath("stock.pdf");
    const QString xlsx = dir.filePath("stock.xlsx");
    preview->exportTo(pdf);
    preview->exportTo(xlsx);
    // Each file is checked by its first bytes: a PDF starts with %PDF, and an XLSX workbook is a
    // zip container, which starts with PK.
    for (const auto& [path, magic] :
         {std::pair{pdf, QByteArray("%PDF")}, std::pair{xlsx, QByteArray("PK")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_TRUE(file.read(magic.size()) == magic) << path.toStdString();
    }
    // The PDF has the preview's pages, no more and no fewer.
    QFile pdfFile(pdf);
    ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
    const QString pdfText = QString::fromLatin1(pdfFile.readAll());
    // `[^s]` keeps the /Pages tree node out of the count, so only leaf page objects are compared
    // with the preview's page count.
    EXPECT_EQ(pdfText.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), preview->pageCount());

    // The workbook: a title, the group column, figures as numbers.
    QProcess unzip;
    // The external unzip tool with -p prints one member of the archive to standard output, so
    // unzip must be on the PATH. Each run gets at most 10 seconds.
    unzip.start("unzip", {"-p", xlsx, "xl/worksheets/sheet1.xml"});
    ASSERT_TRUE(unzip.waitForFinished(10000));
    const QString sheet = QString::fromUtf8(unzip.readAllStandardOutput());
    EXPECT_TRUE(sheet.contains("<pane ")) << "the heading row is frozen";
    EXPECT_TRUE(sheet.contains("<autoFilter ")) << "the heading row has a filter";
    EXPECT_TRUE(
        sheet.contains(QRegularExpression(QStringLiteral("<c r=\"[A-Z]+\\d+\"( s=\"\\d+\")?><v>4</v></c>"))))
        << "a quantity is a number cell";
    // The same QProcess is started again after the first run has finished, this time to read the
    // shared strings.
    unzip.start("unzip", {"-p", xlsx, "xl/sharedStrings.xml"});
    ASSERT_TRUE(unzip.waitForFinished(10000));
    // Texts stand in the sheet itself or in the shared strings.
    const QString strings = sheet + QString::fromUtf8(unzip.readAllStandardOutput());
    EXPECT_TRUE(strings.contains("Beverages")) << "each record names its category";
    EXPECT_TRUE(strings.contains("Grand Total"));

    // The CSV of the preview is the CSV of the script, byte for byte.
    const QString fromPreview = dir.filePath("preview.csv");
    const std::string fromScript = dir.filePath("script.csv").toStdString();
    preview->exportTo(fromPreview);
    // The report from the last run is exported straight to CSV, to compare with the preview's CSV.
    ASSERT_NE(reports::lastReport(), nullptr);
    reports::lastReport()->exportTo(fromScript);
    QFile a(fromPreview), b(QString::fromStdString(fromScript));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray csv = a.readAll();
    EXPECT_EQ(csv, b.readAll());
    // The CSV starts with the UTF-8 byte order mark.
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    preview->close();
}

TEST_F(ReportChain, AnEmptyReportShowsNoDataToPrintAndNoPreview) {
    auto& w = open();
    select("inv7");
    // The shop is stocked only with Apparel and has no movements, so the request counts zero
    // records.
    forms::user::choose(w.combo("cboinvshop"), "Main Shop");  // the shop holds nothing
    // The message box is modal: answer it from its own event loop, as soon as it stands.
    QString shown;
    {
        // The answer exists only inside this block, around the click. If the top window is not a
        // message box, ASSERT_NE returns from the lambda only, without accepting anything.
        test::ModalAnswer answer([&](QWidget* top) {
            auto* box = qobject_cast<QMessageBox*>(top);
            ASSERT_NE(box, nullptr);
            shown = box->text();
            box->accept();
        });
        forms::user::click(w.button("cmdOk"));
    }
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["records"], 0);
    EXPECT_EQ(shown, "No data to Print");
    // With zero records, no preview window is opened at all.
    EXPECT_EQ(qt->openPreviews(), 0u);
}

}  // namespace
}  // namespace hq::ui
