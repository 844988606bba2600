#pragma once
// Which report file serves the selected report, decided by the criteria: the file rules the report
// catalogue (ReportCatalogue.cpp) gives each report. Some rules first complete the criteria (tick "All" when
// nothing is chosen, fill an empty valuation date: the panel shows it and its reactions run) or refuse with
// a message when a location or value they need is missing.
#include <cstddef>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "criteria/CriteriaPanel.h"
#include "reports/RequestValue.h"
#include "state/BasHQReports.h"

namespace hq::reports {

struct FileChoice {
    // The report file relative to the application path ("\Reports\rptX.rpt"); empty for the browser road.
    std::string file;

    bool operator==(const FileChoice&) const = default;
};

// No report and no message: the criteria leave no file (the checks on OK have already said what is missing).
struct NothingToProduce {
    bool operator==(const NothingToProduce&) const = default;
};

using FileDecision = std::variant<FileChoice, Refusal, NothingToProduce>;

// One completion: what to write back on the panel, read as it stands after the completions before it.
using CompletionStep =
    std::function<criteria::Completions(const criteria::CriteriaSnapshot&, const BasHQReports&)>;
using FileChooser = std::function<FileDecision(const criteria::CriteriaSnapshot&, const BasHQReports&)>;

struct FileRule {
    std::vector<CompletionStep> completions;  // applied in order before the choice
    FileChooser choose;

    explicit operator bool() const { return static_cast<bool>(choose); }
    FileRule& operator=(std::nullptr_t) {
        completions.clear();
        choose = nullptr;
        return *this;
    }
};

// Rules made for one file: always it, or it once the bin-card shop (godown) is chosen.
FileRule fixedFile(const char* path);
FileRule shopRequired(const char* path);
FileRule godownRequired(const char* path);
// No file: the report-server page.
FileRule browserRoad();

// Rules that choose among files by the criteria, named after the reports that use them.
FileRule discountListFile();      // inv1
FileRule valuationSummaryFile();  // inv2
FileRule priceListFile();         // inv3
FileRule itemDetailsFile();       // inv4
FileRule stockOutFile();          // inv6
FileRule itemStockFile();         // inv7
FileRule binCardAuditFile();      // inv8
FileRule itemFlowFile();          // inv9
FileRule itemMovementFile();      // inv10
FileRule binCardCustomerFile();   // inv11
FileRule inventoryAgeFile();      // InvAge
FileRule forecastFile();          // InvForeCast
FileRule serialStockFile();       // serialitemstock
FileRule serialIssueFile();       // serialitemissuestock
FileRule stockBalanceFile();      // StockBal
FileRule itemExpiryFile();        // ITEMEXPIRY
FileRule stockOutForecastFile();  // STOCKOUTFORECASTING
FileRule purchaseSalesFile();     // PandSItemwise

// The stock ladder of the item stock reports; empty when the criteria leave no file (a shipment-wise run
// for the whole company at the head office).
std::string stockLadderFile(const criteria::CriteriaSnapshot& criteria, const BasHQReports& state);

}  // namespace hq::reports
