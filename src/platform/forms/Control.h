#pragma once
// One control of a window: a named object of a kind, with the properties all kinds share. Positions are in
// twips. A control lives in a container (a frame or picture box), or directly on the window (container()
// is null). It counts as shown when it and all its containers are visible, and takes user input only when
// it and all its containers are enabled.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/forms/Events.h"

namespace hq::forms {

class Form;

enum class Kind {
    Combo,
    List,
    CheckBox,
    Option,
    DatePicker,
    TextBox,
    Label,
    Frame,
    PictureBox,
    Button,
    Tree,
    Grid
};

class Control {
  public:
    virtual ~Control() = default;

    Kind kind() const { return kind_; }
    // The kind as dumps and scripts name it: "combo", "list", "checkedList", "checkBox", "option",
    // "datePicker", "textBox", "label", "frame", "pictureBox", "button", "tree", "grid".
    virtual std::string_view kindName() const;

    const std::string& name() const { return name_; }
    int index() const { return index_; }  // element of a control array, or -1
    // "cboGodown", or "chkLocWise(1)" for an element of a control array.
    std::string fullName() const;
    Form& form() const { return *form_; }

    bool visible() const { return visible_; }
    void setVisible(bool v);
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    bool isShown() const;               // visible, and every container visible
    bool isEffectivelyEnabled() const;  // enabled, and every container enabled

    // Caption: labels, frames, check boxes, option buttons and buttons have one; setting it on another kind
    // is a FormError.
    virtual bool hasCaption() const { return false; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string text);

    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setLeft(int v);
    void setTop(int v);
    void setWidth(int v);
    void setHeight(int v);
    void move(int left, int top, int width, int height);

    // A Frame or PictureBox of the same window, or nullptr for the window itself.
    Control* container() const { return container_; }
    void setContainer(Control* container);
    bool isContainer() const { return kind_ == Kind::Frame || kind_ == Kind::PictureBox; }

    // Position in the window's tab order, 0 first. Setting it moves the control to that position and shifts
    // the others, so indices stay unique and dense.
    int tabIndex() const;
    void setTabIndex(int position);
    bool tabStop() const { return tabStop_; }
    void setTabStop(bool v);
    // Kinds a user can put the focus in (not labels, frames, picture boxes).
    virtual bool canTakeFocusKind() const { return true; }
    // Shown, enabled and of a focusable kind.
    bool canTakeFocus() const;

    const std::string& toolTipText() const { return toolTip_; }
    void setToolTipText(std::string text);

    ControlEvents on;

    // A copy of this control (properties and handlers) as the element `index` of the same control array.
    virtual std::unique_ptr<Control> cloneAsElement(int index) const = 0;
    // Takes every property and handler of `design` (same kind), keeping identity; used to reload a window.
    virtual void restoreFrom(const Control& design) = 0;

  protected:
    Control(Form& form, Kind kind, std::string name, int index);
    Control(const Control&) = default;
    Control& operator=(const Control&) = default;

    // Tells the window's observers that a property changed (names as the platform spells them: "Visible",
    // "ListIndex", "Value", ...).
    void changed(std::string_view property);
    void entriesChanged();
    // Runs a handler nested inside the current code, after the change it reacts to is stored and observed.
    template <class Fn, class... Args>
    void raise(const Fn& handler, Args&... args) {
        if (handler) nested([&] { handler(args...); });
    }
    // Turns a copy into an invisible element `index` of the same control array.
    void becomeElement(int index);

  private:
    void nested(const std::function<void()>& body);

    friend class Form;
    Form* form_;
    Kind kind_;
    std::string name_;
    int index_;
    bool visible_ = true;
    bool enabled_ = true;
    std::string caption_;
    int left_ = 0, top_ = 0, width_ = 1215, height_ = 375;
    Control* container_ = nullptr;
    bool tabStop_ = true;
    std::string toolTip_;
};

// Implements cloneAsElement and restoreFrom for a concrete kind through its copy constructor / assignment.
template <class Derived>
class ControlOf : public Control {
  public:
    std::unique_ptr<Control> cloneAsElement(int index) const override;
    void restoreFrom(const Control& design) override;

  protected:
    using Control::Control;
};

template <class Derived>
std::unique_ptr<Control> ControlOf<Derived>::cloneAsElement(int index) const {
    auto copy = std::make_unique<Derived>(static_cast<const Derived&>(*this));
    copy->becomeElement(index);
    return copy;
}

template <class Derived>
void ControlOf<Derived>::restoreFrom(const Control& design) {
    static_cast<Derived&>(*this) = static_cast<const Derived&>(design);
}

}  // namespace hq::forms
