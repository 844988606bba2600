/*
 * Builds the JSON objects the script driver reads. controlJson writes the fields every control
 * has, then addKindFields adds the fields of the control's concrete kind, found by trying
 * dynamic_cast against each known kind in turn. treeJson lists a tree's nodes. Combo and list
 * boxes share one entry writer, addEntries, templated on the control type. Absent values (no date,
 * no selected node, no parent) are written as JSON null rather than left out.
 */
#include "platform/forms/JsonDump.h"

#include "platform/forms/Controls.h"

namespace hq::forms {

namespace {

// Works for any control with listIndex() and entries(). Each entry becomes an object of its text,
// item data and selected flag, in list order.
template <class ListLike>
void addEntries(nlohmann::json& j, const ListLike& list) {
    j["listIndex"] = list.listIndex();
    auto entries = nlohmann::json::array();
    for (const auto& e : list.entries())
        entries.push_back({{"text", e.text}, {"itemData", e.itemData}, {"selected", e.selected}});
    j["entries"] = std::move(entries);
}

// Only the first matching cast applies, and a control of any other kind gets no extra fields. A
// combo box writes both its text and its entries.
void addKindFields(nlohmann::json& j, const Control& c) {
    if (auto* combo = dynamic_cast<const ComboBox*>(&c)) {
        j["text"] = combo->text();
        addEntries(j, *combo);
    } else if (auto* list = dynamic_cast<const ListBox*>(&c)) {
        addEntries(j, *list);
    } else if (auto* text = dynamic_cast<const TextBox*>(&c)) {
        j["text"] = text->text();
    } else if (auto* check = dynamic_cast<const CheckBox*>(&c)) {
        j["value"] = check->value();
    } else if (auto* option = dynamic_cast<const OptionButton*>(&c)) {
        j["value"] = option->value();
    } else if (auto* picker = dynamic_cast<const DatePicker*>(&c)) {
        auto v = picker->value();
        // An empty date is written as null, otherwise as its ISO text.
        j["value"] = v ? nlohmann::json(v->toIso()) : nlohmann::json(nullptr);
    } else if (auto* tree = dynamic_cast<const TreeView*>(&c)) {
        j["selected"] =
            tree->selectedKey().empty() ? nlohmann::json(nullptr) : nlohmann::json(tree->selectedKey());
    } else if (auto* grid = dynamic_cast<const Grid*>(&c)) {
        j["rows"] = grid->rows();
        j["cols"] = grid->cols();
        j["row"] = grid->row();
        j["col"] = grid->col();
        // Cells are row-major and include the fixed heading rows and columns: a 3 x 2 grid gives
        // three arrays of two texts each.
        auto cells = nlohmann::json::array();
        for (int r = 0; r < grid->rows(); ++r) {
            auto row = nlohmann::json::array();
            for (int k = 0; k < grid->cols(); ++k) row.push_back(grid->textMatrix(r, k));
            cells.push_back(std::move(row));
        }
        j["cells"] = std::move(cells);
    }
}

}  // namespace

nlohmann::json controlJson(const Control& c) {
    nlohmann::json j;
    j["event"] = "control";
    j["name"] = c.fullName();
    j["kind"] = std::string(c.kindName());
    j["visible"] = c.visible();
    j["enabled"] = c.enabled();
    if (c.hasCaption()) j["caption"] = c.caption();
    addKindFields(j, c);
    j["left"] = c.left();
    j["top"] = c.top();
    j["width"] = c.width();
    j["height"] = c.height();
    // A control that sits directly on the window reports the window's name.
    j["container"] = c.container() ? c.container()->fullName() : c.form().name();
    return j;
}

nlohmann::json treeJson(const TreeView& tree) {
    auto nodes = nlohmann::json::array();
    for (const TreeNode* n : tree.nodesInTreeOrder())
        nodes.push_back({{"key", n->key},
                         {"text", n->text},
                         {"parent", n->parent.empty() ? nlohmann::json(nullptr) : nlohmann::json(n->parent)},
                         {"expanded", n->expanded}});
    return {{"event", "tree"}, {"nodes", std::move(nodes)}};
}

}  // namespace hq::forms
