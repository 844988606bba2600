// The window's geometry and the record of every criteria control's design place, which each report
// selection restores before it lays the panel out for the chosen report.
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "state/LogError.h"
#include "window/LayoutRules.h"
#include "window/frmInventrotyReports.h"

namespace hq {
namespace {

// Copies the text and uppercases it; each char is passed as unsigned char because std::toupper
// accepts only values representable as unsigned char (or EOF), and a negative plain char would
// fall outside that.
std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// The tree, the panel's picture boxes, date pickers and the two buttons keep their places whatever report
// is chosen, so they are neither recorded nor restored.
bool isLayoutFixed(const forms::Control& c) {
    // Whole names, compared after uppercasing, so "cmdOk" and "CMDOK" both match; "PCT" matches
    // only a control named exactly that, while other picture boxes are caught by their kind below.
    static const char* const kNames[] = {"TVWREPORT", "PCT", "CMDOK", "CMDCANCEL"};
    const std::string name = upper(c.name());
    if (std::any_of(std::begin(kNames), std::end(kNames), [&](const char* n) { return name == n; }))
        return true;
    return c.kind() == forms::Kind::PictureBox || c.kind() == forms::Kind::Tree ||
           c.kind() == forms::Kind::DatePicker;
}

void frmInventrotyReports::SetControlProperties() {
    try {
        // The panel is placed from the tree's geometry: with the tree at left 60 and width 5000,
        // the panel starts at 60 + 5000 + 30 = 5090, is 10000 - 60 - 150 = 9790 wide and is as
        // tall as the tree.
        setSize(15000, 10200);
        auto& tvw = tree();
        tvw.setWidth(5000);
        tvw.setHeight(9070);
        tvw.setLeft(60);
        tvw.setTop(30);

        auto& panel = control("pctReports");
        panel.setWidth(10000 - tvw.left() - 150);
        panel.setHeight(tvw.height());
        panel.setLeft(tvw.left() + 5000 + 30);
        panel.setTop(tvw.top());

        auto& ok = button("cmdOk");
        ok.move(12460, 9170, 1170, 510);
        auto& cancel = button("cmdCancel");
        cancel.setCaption("&Close");
        // Close sits 60 to the right of OK at OK's top: 12460 + 1170 + 60 = 13690, with the same
        // size.
        cancel.move(ok.left() + ok.width() + 60, ok.top(), 1170, 510);

        // These two are centred on the panel's width alone, in the panel's own coordinates. The
        // next two add the panel's left, which centres them over the panel in window coordinates:
        // a 4000-wide frame gets 9790/2 + 5090 - 2000 = 7985.
        for (const char* inside : {"lblheader", "fraHQ"}) {
            auto& c = control(inside);
            c.setLeft(panel.width() / 2 - c.width() / 2);
        }
        for (const char* over : {"fraGDnBinCard", "fraInvForcast"}) {
            auto& c = control(over);
            c.setLeft(panel.width() / 2 + panel.left() - c.width() / 2);
        }
    } catch (...) {
        // Any failure leaves the layout as far as it got and is only logged.
        logCurrentError(name(), "SetControlProperties");
    }
}

void frmInventrotyReports::LoadControlProperties(bool blnAssignMode) {
    try {
        if (blnAssignMode) {
            const auto all = controls();
            // Records are indexed like controls(); a fixed control keeps a default record with a
            // null control, which the restore pass and stateJson skip.
            ControlRecords.assign(all.size(), ControlRecord{});
            for (std::size_t i = 0; i < all.size(); ++i) {
                forms::Control& c = *all[i];
                if (isLayoutFixed(c)) continue;
                ControlRecord& r = ControlRecords[i];
                r.name = c.fullName();
                r.container = c.container();
                r.containerName = c.container() ? c.container()->fullName() : name();
                if (c.hasCaption()) r.caption = c.caption();
                // Positions are stored as decimal text and read back with atoi when they are
                // restored.
                r.top = std::to_string(c.top());
                r.left = std::to_string(c.left());
                r.width = std::to_string(c.width());
                r.height = std::to_string(c.height());
                r.control = &c;
            }
            return;
        }
        // Restore pass: it sets left, top and width from the text. A recorded null container keeps
        // the current container, and an empty recorded caption keeps the current caption.
        for (const ControlRecord& r : ControlRecords) {
            if (!r.control) continue;
            forms::Control& c = *r.control;
            c.setLeft(std::atoi(r.left.c_str()));
            c.setTop(std::atoi(r.top.c_str()));
            c.setWidth(std::atoi(r.width.c_str()));
            if (r.container) c.setContainer(r.container);
            if (!r.caption.empty()) c.setCaption(r.caption);
        }
    } catch (...) {
        logCurrentError(name(), "LoadControlProperties");
    }
}

}  // namespace hq
