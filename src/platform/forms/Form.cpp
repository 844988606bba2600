/*
 * Owns a window's controls in controls_, with tabOrder_ as a separate list of the same pointers,
 * and routes every model change to observers through eachObserver. Handlers run through
 * runHandler, which bounds nesting and clears the echo target so changes made by the program are
 * never flagged as echoes; UserActionScope sets that target for a user action. The first load()
 * snapshots each control into design_, later loads copy those snapshots back, and unload() drops
 * the controls that are not in design_. removeControl clears focused_ and echoTarget_ before a
 * control is destroyed.
 */
#include "platform/forms/Form.h"

#include <algorithm>
#include <charconv>

#include "platform/forms/TreeView.h"

namespace hq::forms {

namespace {

// Handlers may set other controls whose handlers set others; a chain this deep is a loop between handlers.
constexpr int kMaxHandlerDepth = 64;

struct ParsedName {
    std::string_view base;
    int index = -1;
};

// Splits "chkLocWise(1)" into base "chkLocWise" and index 1; a name not ending in a parenthesised
// non-negative decimal, such as "a(x)" or "a()", is returned whole with index -1.
ParsedName parseName(std::string_view name) {
    auto open = name.find('(');
    if (open == std::string_view::npos || name.empty() || name.back() != ')') return {name, -1};
    auto digits = name.substr(open + 1, name.size() - open - 2);
    int index = -1;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (ec != std::errc() || end != digits.data() + digits.size() || index < 0 || digits.empty())
        return {name, -1};
    return {name.substr(0, open), index};
}

}  // namespace

Form::Form(std::string name) : name_(std::move(name)) {}

Form::~Form() = default;

void Form::setCaption(std::string caption) {
    if (caption_ == caption) return;
    caption_ = std::move(caption);
    notifyFormChanged("Caption");
}

void Form::setSize(int width, int height) {
    // Both sizes are checked before either is stored, so a bad height leaves the width untouched
    // too.
    if (width < 0 || height < 0) throw FormError("invalid size for window " + name_);
    if (width_ != width) {
        width_ = width;
        notifyFormChanged("Width");
    }
    if (height_ != height) {
        height_ = height;
        notifyFormChanged("Height");
    }
}

Control* Form::find(std::string_view name) const {
    auto parsed = parseName(name);
    // Matches base and index exactly, so a plain "cbo" never finds an element "cbo(0)", and the
    // reverse holds too.
    for (const auto& c : controls_)
        if (c->name_ == parsed.base && c->index_ == parsed.index) return c.get();
    return nullptr;
}

Control& Form::control(std::string_view name) const {
    if (auto* c = find(name)) return *c;
    throw FormError("window " + name_ + " has no control " + std::string(name));
}

std::vector<Control*> Form::controls() const {
    std::vector<Control*> out;
    out.reserve(controls_.size());
    for (const auto& c : controls_) out.push_back(c.get());
    return out;
}

void Form::adopt(std::unique_ptr<Control> control, Control* container) {
    for (const auto& c : controls_) {
        // A name may be used once as a plain control or by several array elements with distinct
        // indices: "cbo" and "cbo(0)" clash, "cbo(0)" and "cbo(1)" do not.
        bool clash = c->name_ == control->name_ &&
                     (c->index_ == control->index_ || c->index_ < 0 || control->index_ < 0);
        if (clash) throw FormError("window " + name_ + " already has a control " + control->fullName());
    }
    if (container) {
        if (!container->isContainer()) throw FormError(container->fullName() + " cannot hold controls");
        if (container->form_ != this) throw FormError(container->fullName() + " is on another window");
    }
    control->container_ = container;
    tabOrder_.push_back(control.get());
    controls_.push_back(std::move(control));
}

Control& Form::loadElement(std::string_view name, int index) {
    Control* first = find(std::string(name) + "(0)");
    if (!first) throw FormError("window " + name_ + " has no control array " + std::string(name));
    if (index < 1) throw FormError("invalid index " + std::to_string(index) + " for " + std::string(name));
    if (find(std::string(name) + "(" + std::to_string(index) + ")"))
        throw FormError("element " + std::to_string(index) + " of " + std::string(name) +
                        " is already loaded");
    // Observers are told of the element only after adopt, so by then it can be found and is in the
    // tab order; it sits in the same container as element 0.
    auto copy = first->cloneAsElement(index);
    Control& ref = *copy;
    adopt(std::move(copy), first->container_);
    eachObserver([&](FormObserver& o) { o.controlLoaded(ref); });
    return ref;
}

void Form::unloadElement(std::string_view name, int index) {
    if (index == 0) throw FormError("element 0 of " + std::string(name) + " cannot be unloaded");
    Control* c = find(std::string(name) + "(" + std::to_string(index) + ")");
    if (!c || index < 0)
        throw FormError("element " + std::to_string(index) + " of " + std::string(name) + " is not loaded");
    // Observers hear of the removal while the control still exists; removeControl then destroys
    // it.
    eachObserver([&](FormObserver& o) { o.controlUnloaded(*c); });
    removeControl(*c);
}

void Form::removeControl(Control& control) {
    // Both raw pointers are cleared before the owning unique_ptr is erased, so neither can point
    // at a destroyed control.
    if (focused_ == &control) focused_ = nullptr;
    if (echoTarget_ == &control) echoTarget_ = nullptr;
    std::erase(tabOrder_, &control);
    std::erase_if(controls_, [&](const auto& c) { return c.get() == &control; });
}

std::vector<Control*> Form::elements(std::string_view name) const {
    std::vector<Control*> out;
    for (const auto& c : controls_)
        if (c->name_ == name && c->index_ >= 0) out.push_back(c.get());
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->index_ < b->index_; });
    return out;
}

int Form::tabPosition(const Control& control) const {
    auto it = std::find(tabOrder_.begin(), tabOrder_.end(), &control);
    // A control that is not in the tab order yields tabOrder_.size().
    return static_cast<int>(it - tabOrder_.begin());
}

void Form::moveInTabOrder(Control& control, int position) {
    std::erase(tabOrder_, &control);
    // A position past the end puts the control last; the other controls shift, so positions stay
    // dense.
    auto at = std::min<std::size_t>(static_cast<std::size_t>(position), tabOrder_.size());
    tabOrder_.insert(tabOrder_.begin() + static_cast<std::ptrdiff_t>(at), &control);
    notifyProperty(control, "TabIndex");
}

std::vector<Control*> Form::tabOrder() const {
    return tabOrder_;
}

void Form::setFocus(Control& control) {
    if (control.form_ != this) throw FormError(control.fullName() + " is on another window");
    if (!control.canTakeFocus()) throw FormError("control " + control.fullName() + " cannot take the focus");
    if (focused_ == &control) return;
    Control* old = focused_;
    // focused_ is stored and observers are told before LostFocus runs, so the old control's
    // handler already sees the new focus.
    focused_ = &control;
    notifyFormChanged("Focus");
    if (old) old->raise(old->on.lostFocus);
    // A LostFocus handler may have sent the focus elsewhere; then the new control never got it.
    if (focused_ == &control) control.raise(control.on.gotFocus);
}

void Form::clearFocus() {
    Control* old = focused_;
    if (!old) return;
    focused_ = nullptr;
    notifyFormChanged("Focus");
    old->raise(old->on.lostFocus);
}

Control* Form::focusNext() {
    const auto n = tabOrder_.size();
    if (n == 0) return nullptr;
    // The search starts just after the focused control and wraps: with 5 controls and the focus at
    // 4, it tries 0, 1, 2 and 3, and finally 4 itself.
    std::size_t start = focused_ ? static_cast<std::size_t>(tabPosition(*focused_)) + 1 : 0;
    for (std::size_t step = 0; step < n; ++step) {
        Control* c = tabOrder_[(start + step) % n];
        if (c->tabStop_ && c->canTakeFocus()) {
            setFocus(*c);
            // Returns focused_ rather than c because a LostFocus handler may have moved the focus
            // on.
            return focused_;
        }
    }
    return nullptr;
}

void Form::load() {
    if (loaded_) return;
    if (design_.empty()) {
        for (const auto& c : controls_) {
            // The snapshot keeps the control's own index; copying visible_ back undoes the
            // invisibility that cloneAsElement gives an element.
            auto copy = c->cloneAsElement(c->index_);
            copy->visible_ = c->visible_;
            design_.push_back({c.get(), std::move(copy)});
        }
        designTabOrder_ = tabOrder_;
    } else {
        // Restoring assigns into the live objects, so pointers and references to design controls
        // stay valid.
        for (auto& record : design_) record.live->restoreFrom(*record.design);
        tabOrder_ = designTabOrder_;
    }
    focused_ = nullptr;
    loaded_ = true;
    notifyFormChanged("Loaded");
    runHandler([&] {
        if (on.load) on.load();
    });
}

void Form::activate() {
    runHandler([&] {
        if (on.activate) on.activate();
    });
}

bool Form::unload() {
    if (!loaded_) return true;
    int cancel = 0;
    runHandler([&] {
        if (on.queryUnload) on.queryUnload(cancel);
    });
    // Any non-zero value left by QueryUnload cancels; Unload then never runs and nothing is
    // removed.
    if (cancel != 0) return false;
    runHandler([&] {
        if (on.unload) on.unload();
    });
    focused_ = nullptr;
    // Elements loaded while the window was open go with it; the design controls stay for the next load.
    if (!design_.empty()) {
        std::vector<Control*> runtime;
        for (const auto& c : controls_) {
            bool inDesign = std::any_of(design_.begin(), design_.end(),
                                        [&](const DesignRecord& r) { return r.live == c.get(); });
            // Any control not recorded at the first load counts as a run-time control and is
            // removed, whether it is a loaded element or one added later.
            if (!inDesign) runtime.push_back(c.get());
        }
        for (Control* c : runtime) {
            eachObserver([&](FormObserver& o) { o.controlUnloaded(*c); });
            removeControl(*c);
        }
    }
    loaded_ = false;
    notifyFormChanged("Loaded");
    return true;
}

void Form::addObserver(FormObserver& observer) {
    // Adding the same observer twice is ignored, so it is told only once per change.
    if (std::find(observers_.begin(), observers_.end(), &observer) == observers_.end())
        observers_.push_back(&observer);
}

void Form::removeObserver(FormObserver& observer) {
    std::erase(observers_, &observer);
}

template <class Fn>
void Form::eachObserver(Fn fn) {
    auto copy = observers_;  // an observer may remove itself while being told
    for (auto* o : copy)
        if (std::find(observers_.begin(), observers_.end(), o) != observers_.end()) fn(*o);
}

void Form::notifyProperty(Control& control, std::string_view property) {
    // echo is true only for the control that a UserActionScope currently marks.
    PropertyChange change{control, property, &control == echoTarget_};
    eachObserver([&](FormObserver& o) { o.propertyChanged(change); });
}

void Form::notifyEntries(Control& control) {
    bool echo = &control == echoTarget_;
    eachObserver([&](FormObserver& o) { o.entriesChanged(control, echo); });
}

void Form::notifyTree(TreeView& tree) {
    bool echo = &tree == echoTarget_;
    eachObserver([&](FormObserver& o) { o.treeChanged(tree, echo); });
}

void Form::notifyFormChanged(std::string_view property) {
    eachObserver([&](FormObserver& o) { o.formChanged(*this, property); });
}

void Form::runHandler(const std::function<void()>& body) {
    // Checked before incrementing, so at most 64 handler levels run and the 65th nested call
    // throws.
    if (handlerDepth_ >= kMaxHandlerDepth)
        throw FormError("event handlers of window " + name_ + " call each other without end");
    // Restore puts back the depth and the previous echo target even when body throws.
    struct Restore {
        Form& f;
        Control* echo;
        ~Restore() {
            --f.handlerDepth_;
            f.echoTarget_ = echo;
        }
    } restore{*this, echoTarget_};
    ++handlerDepth_;
    echoTarget_ = nullptr;  // whatever a handler changes is the program's doing, not the user's echo
    body();
}

Form::UserActionScope::UserActionScope(Form& form, Control& control)
    : form_(form), previous_(form.echoTarget_) {
    form_.echoTarget_ = &control;
}

Form::UserActionScope::~UserActionScope() {
    form_.echoTarget_ = previous_;
}

}  // namespace hq::forms
