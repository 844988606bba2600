// A location typed by hand into an editable chooser. Leaving the box with the text of an entry (letter case
// aside) chooses that entry, with the reaction choosing it always has; text that names no entry is refused
// on OK instead of being read as "no location", which would report on every location under the title of
// none. Empty text stays "nothing chosen".
#include <array>
#include <cctype>

#include "criteria/CascadeSupport.h"
#include "criteria/CriteriaCascades.h"
#include "criteria/CriteriaValidation.h"
#include "window/frmInventrotyReports.h"

namespace hq::criteria {
namespace {

struct LocationChooser {
    const char* name;
    const char* message;
};

constexpr std::array<LocationChooser, 5> kChoosers{{
    {"cboinvshop", "Selected shop is invalid. Can not continue."},
    {"cboGodown", "Selected godown is invalid. Can not continue."},
    {"cbobinshop", "Selected shop is invalid. Can not continue."},
    {"cboBinGdn", "Selected godown is invalid. Can not continue."},
    {"cboDepartment", "Selected department is invalid. Can not continue."},
}};

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void chooseTypedEntry(forms::ComboBox& combo) {
    if (isChosen(combo) || combo.text().empty()) return;
    for (int i = 0; i < combo.listCount(); ++i) {
        if (!sameIgnoringCase(combo.list(i), combo.text())) continue;
        combo.setListIndex(i);
        return;
    }
}

}  // namespace

void wireTypedLocations(frmInventrotyReports& w) {
    for (const auto& chooser : kChoosers) {
        auto& combo = w.combo(chooser.name);
        // The chooser's own leaving reaction runs after, and sees the entry chosen.
        auto own = combo.on.lostFocus;
        const std::string procedure = std::string(chooser.name) + "_LostFocus ";
        combo.on.lostFocus = [&w, &combo, own, procedure] {
            trapped(w, procedure, [&combo] { chooseTypedEntry(combo); });
            if (own) own();
        };
    }
}

bool typedLocationsValid(frmInventrotyReports& w) {
    for (const auto& chooser : kChoosers) {
        const auto& combo = w.combo(chooser.name);
        if (!combo.isShown() || isChosen(combo) || combo.text().empty()) continue;
        refuse(w, chooser.message, chooser.name);
        return false;
    }
    return true;
}

}  // namespace hq::criteria
