/*
 * Records each form coloured in this process and passes it to the installed painter, if any. Both
 * the list and the painter are process-wide statics shared by all clsSkin objects.
 */
#include "components/clsSkin.h"

#include <algorithm>

namespace hq::components {
namespace {

clsSkin::Painter& painter() {
    static clsSkin::Painter instance;
    return instance;
}

std::vector<const forms::Form*>& coloured() {
    static std::vector<const forms::Form*> forms;
    return forms;
}

}  // namespace

void clsSkin::setPainter(Painter p) {
    painter() = std::move(p);
}

void clsSkin::Applyformcolor(forms::Form& form) {
    auto& list = coloured();
    // A form is listed once by its address, however often it is coloured.
    if (std::find(list.begin(), list.end(), &form) == list.end()) list.push_back(&form);
    if (painter()) painter()(form);
}

bool clsSkin::isColoured(const forms::Form& form) {
    const auto& list = coloured();
    return std::find(list.begin(), list.end(), &form) != list.end();
}

}  // namespace hq::components
