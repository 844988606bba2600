#pragma once
// Report families and file rules as pure functions: a criteria snapshot and login values in, a request
// value out, with no window and no database. The lookup answers the families' questions from a table.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "reports/FamilyInput.h"
#include "reports/ReportFamilies.h"
#include "reports/ReportFileChoice.h"
#include "reports/SharedCriteria.h"

namespace hq::test {

// Parameter fields by slot, and what a case states of the panel and the login values before a family runs.
using Fields = std::map<int, std::string>;
using Given = std::function<void(criteria::CriteriaSnapshot&, BasHQReports&)>;

// A snapshot whose bin-card pickers hold February 2024.
inline criteria::CriteriaSnapshot february() {
    criteria::CriteriaSnapshot panel;
    panel.setDate("dtpBinCardFrom", Date{2024, 2, 1}).setDate("dtpBinCardTo", Date{2024, 2, 29});
    return panel;
}

class TableLookup final : public reports::ReportLookup {
  public:
    std::string user = "anne";
    std::map<std::int32_t, std::string> departments = {{4, "Central"}};
    std::map<std::pair<int, std::int32_t>, std::string> symbols = {{{6, 0}, "Rs"}, {{2, 4}, "AED"}};
    std::string sellingRate = "1";
    double departmentFactor = 1;
    std::string reportServer = "reports.example";
    std::map<std::string, std::string> locationDepartments = {{"S", "[4]"}, {"G", "[4]"}};

    std::string userName() override { return user; }
    std::string departmentName(std::int32_t id) override {
        const auto at = departments.find(id);
        return at == departments.end() ? std::string() : at->second;
    }
    std::string currencySymbol(int kind, std::int32_t id) override {
        const auto at = symbols.find({kind, id});
        return at == symbols.end() ? std::string() : at->second;
    }
    std::string companySellingRate() override { return sellingRate; }
    double departmentToInventoryFactor() override { return departmentFactor; }
    std::string reportServerName() override { return reportServer; }
    std::string locationDepartmentIds(const std::string& type) override { return locationDepartments[type]; }
};

// The login values of the head office of company 1 on 2024-03-31, user 7.
inline BasHQReports headOffice() {
    BasHQReports state;
    state.intCompanyID = 1;
    state.intuserid = 7;
    state.ProcessDate = Date{2024, 3, 31};
    return state;
}

// The value a family returns for a report, as the runner would call it after the head.
inline reports::RequestValue runFamily(const reports::Family& family, const std::string& constant,
                                       const criteria::CriteriaSnapshot& panel, const BasHQReports& state,
                                       TableLookup& lookup, const std::string& file = "\\Reports\\rpt.rpt",
                                       const std::string& caption = "Caption") {
    const reports::FamilyInput input{constant, panel,  reports::collectSharedCriteria(panel),
                                     state,    lookup, reports::EngineRequest{file, caption, {}, {}}};
    return family(input);
}

// The request a family returned; a test failure when it returned something else.
inline reports::EngineRequest requestOf(const reports::RequestValue& value) {
    if (const auto* request = std::get_if<reports::EngineRequest>(&value)) return *request;
    ADD_FAILURE() << "the family returned no request";
    return {};
}

// A rule's decision after its completions, each applied to the snapshot as the panel would show it (a tick
// without the reactions it raises on a window).
inline reports::FileDecision decide(const reports::FileRule& rule, criteria::CriteriaSnapshot panel,
                                    const BasHQReports& state) {
    for (const auto& step : rule.completions) {
        const auto done = step(panel, state);
        for (const auto& box : done.ticks) panel.tick(box);
        for (const auto& [picker, date] : done.dates) panel.setDate(picker, date);
    }
    return rule.choose(panel, state);
}

}  // namespace hq::test
