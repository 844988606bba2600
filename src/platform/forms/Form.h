#pragma once
// A window: its controls in load order (the order they were added, loaded elements at the end), lookup by
// name, control arrays, focus and tab order, window events and observers.
//
// Life cycle: load() raises Load; activate() raises Activate; unload() raises QueryUnload (which may cancel)
// and Unload. The first load() records every control as its design state; a later load() (after unload)
// puts every control back into that state and drops elements loaded at run time, so the window starts afresh
// while references to its design controls stay valid.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/Events.h"
#include "platform/forms/FormError.h"
#include "platform/forms/FormObserver.h"

namespace hq::forms {

class Form {
  public:
    explicit Form(std::string name);
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const { return name_; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    int width() const { return width_; }
    int height() const { return height_; }
    void setSize(int width, int height);
    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool v) { keyPreview_ = v; }

    FormEvents on;

    // Adds a control of kind T, on the window (container nullptr) or in a frame / picture box of this window.
    // Pass index 0 for element 0 of a control array. A name already in use (same index) is a FormError.
    template <class T>
    T& add(std::string name, Control* container = nullptr, int index = -1) {
        auto owned = std::make_unique<T>(*this, std::move(name), index);
        T& ref = *owned;
        adopt(std::move(owned), container);
        return ref;
    }

    // Lookup by "name" or, for an element of a control array, "name(index)"; case-sensitive.
    Control* find(std::string_view name) const;
    Control& control(std::string_view name) const;  // FormError when there is none
    template <class T>
    T& get(std::string_view name) const {
        auto* typed = dynamic_cast<T*>(&control(name));
        if (!typed) throw FormError("control " + std::string(name) + " is not of the kind asked for");
        return *typed;
    }
    std::vector<Control*> controls() const;  // load order

    // Control arrays. Loading copies element 0 (properties and handlers) as an invisible element `index`;
    // an index already loaded, or no element 0, is a FormError. Element 0 cannot be unloaded.
    Control& loadElement(std::string_view name, int index);
    void unloadElement(std::string_view name, int index);
    std::vector<Control*> elements(std::string_view name) const;  // by index

    // Focus. setFocus raises LostFocus on the control that had it, then GotFocus on the new one; a control
    // that cannot take the focus (hidden, disabled, or a label / frame) is a FormError.
    Control* focused() const { return focused_; }
    void setFocus(Control& control);
    // Drops the focus (raising LostFocus), as when the window loses it.
    void clearFocus();
    // Moves the focus to the next control in tab order that can take it and has TabStop, after the focused
    // one (wrapping round). Returns the control now focused, or nullptr when none qualifies.
    Control* focusNext();
    std::vector<Control*> tabOrder() const;

    bool loaded() const { return loaded_; }
    void load();
    void activate();
    // Returns false when QueryUnload cancelled.
    bool unload();

    void addObserver(FormObserver& observer);
    void removeObserver(FormObserver& observer);

    // --- used by controls and user actions ---
    void notifyProperty(Control& control, std::string_view property);
    void notifyEntries(Control& control);
    void notifyTree(TreeView& tree);
    // Runs a handler nested in the current code; a runaway chain of handlers is cut with a FormError.
    void runHandler(const std::function<void()>& body);
    // Marks `control` as the target of a user action while its direct change is stored (see PropertyChange).
    class UserActionScope {
      public:
        UserActionScope(Form& form, Control& control);
        ~UserActionScope();
        UserActionScope(const UserActionScope&) = delete;
        UserActionScope& operator=(const UserActionScope&) = delete;

      private:
        Form& form_;
        Control* previous_;
    };
    int tabPosition(const Control& control) const;
    void moveInTabOrder(Control& control, int position);

  private:
    void adopt(std::unique_ptr<Control> control, Control* container);
    void removeControl(Control& control);
    void notifyFormChanged(std::string_view property);
    template <class Fn>
    void eachObserver(Fn fn);

    struct DesignRecord {
        Control* live;
        std::unique_ptr<Control> design;
    };

    std::string name_;
    std::string caption_;
    int width_ = 4800, height_ = 3600;
    bool keyPreview_ = false;
    bool loaded_ = false;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<Control*> tabOrder_;
    std::vector<DesignRecord> design_;
    std::vector<Control*> designTabOrder_;
    Control* focused_ = nullptr;
    std::vector<FormObserver*> observers_;
    Control* echoTarget_ = nullptr;
    int handlerDepth_ = 0;
};

}  // namespace hq::forms
