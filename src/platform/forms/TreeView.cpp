/*
 * Stores a tree's nodes in a flat vector in the order they were added, with a key-to-position map
 * for lookups. Parents are referred to by key, and the tree shape is rebuilt by scanning for
 * matching parent keys. Nodes leave only all at once through clear, so the stored positions stay
 * valid. Each change of a node or of the selection is forwarded to the form through treeChanged.
 */
#include "platform/forms/TreeView.h"

#include <functional>

#include "platform/forms/Form.h"

namespace hq::forms {

TreeView::TreeView(Form& form, std::string name, int index)
    : ControlOf(form, Kind::Tree, std::move(name), index) {}

const TreeNode& TreeView::add(const std::string& parentKey, std::string key, std::string text, int image,
                              int selectedImage) {
    // All checks come before any change, so a failing add leaves the tree as it was. Because the
    // parent must already exist, no node can become its own ancestor.
    if (!parentKey.empty() && !contains(parentKey))
        throw FormError("node \"" + parentKey + "\" not found in " + fullName());
    if (key.empty()) throw FormError("a node of " + fullName() + " needs a key");
    if (contains(key)) throw FormError("Key is not unique in collection");
    byKey_.emplace(key, nodes_.size());
    nodes_.push_back(
        TreeNode{std::move(key), std::move(text), parentKey, image, selectedImage, 0, false, false});
    treeChanged();
    // The reference points into the vector, so a later add that makes the vector grow can
    // invalidate it.
    return nodes_.back();
}

void TreeView::clear() {
    if (nodes_.empty()) return;
    nodes_.clear();
    byKey_.clear();
    // The selection is dropped too, and a single treeChanged reports both.
    selected_.clear();
    treeChanged();
}

const TreeNode* TreeView::find(const std::string& key) const {
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : &nodes_[it->second];
}

const TreeNode& TreeView::node(const std::string& key) const {
    if (auto* n = find(key)) return *n;
    throw FormError("node \"" + key + "\" not found in " + fullName());
}

TreeNode& TreeView::at(const std::string& key) {
    // Reuses node()'s lookup and its FormError for an unknown key.
    return const_cast<TreeNode&>(node(key));
}

const TreeNode* TreeView::parentOf(const std::string& key) const {
    const auto& n = node(key);
    return n.parent.empty() ? nullptr : find(n.parent);
}

// With an empty key this returns the top-level nodes, since their parent is empty.
std::vector<const TreeNode*> TreeView::children(const std::string& key) const {
    std::vector<const TreeNode*> out;
    for (const auto& n : nodes_)
        if (n.parent == key) out.push_back(&n);
    return out;
}

std::vector<const TreeNode*> TreeView::nodesInTreeOrder() const {
    std::vector<const TreeNode*> out;
    out.reserve(nodes_.size());
    // Depth-first, each parent before its children, with every level scanning all nodes in added
    // order. Adding A, then B, then A1 under A gives A, A1, B.
    std::function<void(const std::string&)> walk = [&](const std::string& parent) {
        for (const auto& n : nodes_)
            if (n.parent == parent) {
                out.push_back(&n);
                walk(n.key);
            }
    };
    walk("");
    return out;
}

void TreeView::setText(const std::string& key, std::string text) {
    auto& n = at(key);
    if (n.text == text) return;
    n.text = std::move(text);
    treeChanged();
}

void TreeView::setBold(const std::string& key, bool bold) {
    auto& n = at(key);
    if (n.bold == bold) return;
    n.bold = bold;
    treeChanged();
}

void TreeView::setImage(const std::string& key, int image) {
    auto& n = at(key);
    if (n.image == image) return;
    n.image = image;
    treeChanged();
}

void TreeView::setSelectedImage(const std::string& key, int image) {
    auto& n = at(key);
    if (n.selectedImage == image) return;
    n.selectedImage = image;
    treeChanged();
}

void TreeView::setExpandedImage(const std::string& key, int image) {
    auto& n = at(key);
    if (n.expandedImage == image) return;
    n.expandedImage = image;
    treeChanged();
}

void TreeView::setExpanded(const std::string& key, bool expanded) {
    auto& n = at(key);
    if (n.expanded == expanded) return;
    n.expanded = expanded;
    // treeChanged is reported before Expand / Collapse, so the handler runs after the change has
    // been observed.
    treeChanged();
    std::string k = key;  // the handler may clear the tree under our feet
    if (expanded)
        raise(on.expand, k);
    else
        raise(on.collapse, k);
}

void TreeView::select(const std::string& key) {
    // An empty key clears the selection, and an unknown key throws through node() before anything
    // changes. Selecting the key that is already selected reports nothing.
    if (!key.empty()) node(key);
    if (selected_ == key) return;
    selected_ = key;
    treeChanged();
}

void TreeView::treeChanged() {
    form().notifyTree(*this);
}

}  // namespace hq::forms
