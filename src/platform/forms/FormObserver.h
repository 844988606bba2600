#pragma once
// What a front end hears from a window. Calls arrive synchronously, after the model has stored the change
// and before any handler reacting to it runs.
#include <string_view>

namespace hq::forms {

class Control;
class Form;
class TreeView;

struct PropertyChange {
    Control& control;
    std::string_view property;  // "Visible", "Enabled", "Caption", "Text", "ListIndex", "Value", "Left", ...
    // True when the change is the direct effect of a user action on this same control (the front end's own
    // echo); false for changes made by the program, including handlers reacting to that action.
    bool echo;
};

class FormObserver {
  public:
    virtual ~FormObserver() = default;
    virtual void propertyChanged(const PropertyChange& change) {}
    // Entries of a combo or list (texts, ItemData, ticks), or cells of a grid, were added, removed or edited.
    virtual void entriesChanged(Control& control, bool echo) {}
    // Nodes, node properties or the selection of a tree changed.
    virtual void treeChanged(TreeView& tree, bool echo) {}
    // An element of a control array was loaded (after it exists) or is about to be unloaded.
    virtual void controlLoaded(Control& control) {}
    virtual void controlUnloaded(Control& control) {}
    // Window-level: "Caption", "Width", "Height", "Loaded" (load or unload; on load every control may have
    // been reset to its design state, so re-read them all), "Focus".
    virtual void formChanged(Form& form, std::string_view property) {}
};

}  // namespace hq::forms
