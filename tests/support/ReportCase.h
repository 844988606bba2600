#pragma once
// A report case: the report selected in the window's tree, the criteria set on its panel, and what pressing
// OK must give: one request to the engine (its file, parameter slots, formula, title and record count), or
// a refusal (its message and the control that takes the focus, and no request). applyCase() runs a case
// through the window's controls and returns what happened; expectCase() compares that with the case.
//
// A fixture that runs cases has the members of the reports fixture (window, events, requests, logs, count()
// and kStamp) and two of its own:
//   start(report, loginDepartment)  opens the window at that login, selects the report and sets the panel
//                                   the way the fixture's cases start from;
//   ids(text)                       the text with each "$X" key replaced by the fixture's id for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/forms/UserActions.h"
#include "reports/EngineControl.h"
#include "reports/ReportRequest.h"
#include "window/frmInventrotyReports.h"

namespace hq::test {

// Parameter slots by number: "0" -> "strReportName;...;true".
using Slots = std::map<std::string, std::string>;

// The slots with some of them changed or added.
inline Slots with(Slots base, const Slots& changes) {
    for (const auto& [slot, text] : changes) base[slot] = text;
    return base;
}

// The text with each key replaced by its id, longer keys first so that "$NS" is not read as "$N" and "S".
inline std::string expandIds(std::string text, const std::map<std::string, int>& ids) {
    std::vector<std::pair<std::string, int>> keys(ids.begin(), ids.end());
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    for (const auto& [key, id] : keys)
        for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at))
            text.replace(at, key.size(), std::to_string(id));
    return text;
}

// How the case presses OK.
enum class Press {
    Ok,        // the user's click on OK: the criteria checks first, then the request
    Generate,  // the request alone, for what the checks before it leave no road to
};

struct Refusal {
    const char* message = nullptr;  // nullptr: no refusal; OK must make a request
    const char* focus = nullptr;    // the control that takes the focus; nullptr: the focus stays where it was
    Press press = Press::Ok;
};

template <class Fixture>
struct ReportCase {
    const char* name;    // the case's label and its test's name
    const char* report;  // the report constant selected in the tree
    std::function<void(Fixture&)> criteria;
    // The request, "$X" keys standing for the fixture's ids. It is made by the request alone (as OK does
    // once its checks have passed).
    const char* file = nullptr;      // under the application path; nullptr: not compared
    Slots parameters = {};           // every slot handed over (or, with onlyTheseSlots, the slots compared)
    const char* formula = nullptr;   // nullptr: none handed over
    const char* title = nullptr;     // before the printing time; nullptr: not compared
    const char* countSql = nullptr;  // the records, asked of the fixture's tables; nullptr: not compared
    const char* login = nullptr;     // the login department's id key; nullptr: the head office
    bool onlyTheseSlots = false;
    Refusal refusal = {};
};

template <class Fixture>
void PrintTo(const ReportCase<Fixture>& c, std::ostream* os) {
    *os << c.report;
    if (c.login) *os << " at login " << c.login;
}

// Names each test of a case table after its case.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

// What pressing OK gave.
struct Outcome {
    std::vector<nlohmann::json> requests;
    std::vector<nlohmann::json> said;    // {"message": text} and {"focus": control}, in order
    std::vector<nlohmann::json> events;  // everything the screen was asked to do
    std::vector<std::string> faults;     // what was logged
};

template <class Fixture>
Outcome applyCase(std::type_identity_t<Fixture>& t, const ReportCase<Fixture>& c) {
    t.start(c.report, c.login ? std::stoi(t.ids(c.login)) : 0);
    c.criteria(t);
    const std::size_t events = t.events.size(), requests = t.requests.size();
    if (c.refusal.message && c.refusal.press == Press::Ok) {
        forms::user::click(t.window->button("cmdOk"));
    } else {
        GenerateReport(*t.window);
    }
    Outcome out;
    out.requests.assign(t.requests.begin() + static_cast<long>(requests), t.requests.end());
    out.events.assign(t.events.begin() + static_cast<long>(events), t.events.end());
    for (const auto& e : out.events) {
        if (e["event"] == "message") out.said.push_back({{"message", e["text"]}});
        if (e["event"] == "focus") out.said.push_back({{"focus", e["control"]}});
    }
    for (const auto& fault : t.logs) out.faults.push_back(fault.description);  // since the fixture began
    return out;
}

template <class Fixture>
void expectCase(std::type_identity_t<Fixture>& t, const ReportCase<Fixture>& c, const Outcome& out) {
    EXPECT_TRUE(out.faults.empty()) << out.faults.front();
    if (c.refusal.message) {
        std::vector<nlohmann::json> expected{{{"message", c.refusal.message}}};
        if (c.refusal.focus) expected.push_back({{"focus", c.refusal.focus}});
        EXPECT_EQ(out.said, expected);
        EXPECT_TRUE(out.requests.empty()) << out.requests.front().dump();
        return;
    }
    ASSERT_EQ(out.requests.size(), 1u) << (out.events.empty() ? "" : out.events.back().dump());
    const auto& r = out.requests[0];
    if (c.file) {
        EXPECT_EQ(r["file"], reports::applicationPath() + c.file);
    }
    if (c.onlyTheseSlots) {
        for (const auto& [slot, text] : c.parameters) {
            EXPECT_EQ(r["parameters"][slot], t.ids(text)) << "slot " << slot;
        }
    } else {
        nlohmann::json parameters = nlohmann::json::object();
        for (const auto& [slot, text] : c.parameters) parameters[slot] = t.ids(text);
        EXPECT_EQ(r["parameters"], parameters);
    }
    if (c.formula == nullptr) {
        EXPECT_TRUE(r["formula"].is_null()) << r["formula"];
    } else {
        EXPECT_EQ(r["formula"], t.ids(c.formula));
    }
    if (c.title) {
        EXPECT_EQ(r["title"], std::string(c.title) + Fixture::kStamp);
    }
    EXPECT_EQ(r["windowState"], 2);
    if (c.countSql) {
        const long expected = t.count(t.ids(c.countSql));
        EXPECT_EQ(r["records"], expected) << r.dump();
        EXPECT_EQ(r["preview"], expected > 0 ? "shown" : "closed");
    }
}

// Applies the case and compares what happened with it.
template <class Fixture>
void checkCase(std::type_identity_t<Fixture>& t, const ReportCase<Fixture>& c) {
    expectCase(t, c, applyCase(t, c));
}

}  // namespace hq::test
