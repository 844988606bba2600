#pragma once
// A tree view of keyed nodes. Keys are unique (case-sensitive); adding a key that is already in the tree is
// a FormError ("Key is not unique in collection") and adds nothing.
//
// Reactions: setExpanded that changes a node raises Expand / Collapse with the node's key. A program's
// select() raises nothing; the user's click on a node (user::clickNode) selects it and raises NodeClick,
// also when it was selected already. Every change of nodes or of the selection is observed as treeChanged.
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/forms/Control.h"

namespace hq::forms {

struct TreeNode {
    std::string key;
    std::string text;
    std::string parent;  // key of the parent; empty for a top-level node
    int image = 0;
    int selectedImage = 0;
    int expandedImage = 0;
    bool expanded = false;
    bool bold = false;
};

class TreeView : public ControlOf<TreeView> {
  public:
    TreeView(Form& form, std::string name, int index = -1);

    // Adds a node as the last child of `parentKey` (empty: a top-level node). An unknown parent or a
    // duplicate key is a FormError.
    const TreeNode& add(const std::string& parentKey, std::string key, std::string text, int image = 0,
                        int selectedImage = 0);
    void clear();

    std::size_t nodeCount() const { return nodes_.size(); }
    bool contains(const std::string& key) const { return byKey_.count(key) != 0; }
    // The node with this key; a FormError when there is none.
    const TreeNode& node(const std::string& key) const;
    const TreeNode* find(const std::string& key) const;
    // Parent of the node, or nullptr for a top-level node.
    const TreeNode* parentOf(const std::string& key) const;
    std::vector<const TreeNode*> children(const std::string& key) const;
    // All nodes, parents before children, siblings in the order they were added.
    std::vector<const TreeNode*> nodesInTreeOrder() const;

    void setText(const std::string& key, std::string text);
    void setBold(const std::string& key, bool bold);
    void setImage(const std::string& key, int image);
    void setSelectedImage(const std::string& key, int image);
    void setExpandedImage(const std::string& key, int image);
    void setExpanded(const std::string& key, bool expanded);

    // Key of the selected node; empty when none is selected.
    const std::string& selectedKey() const { return selected_; }
    const TreeNode* selectedNode() const { return find(selected_); }
    void select(const std::string& key);

  private:
    TreeNode& at(const std::string& key);
    void treeChanged();

    std::vector<TreeNode> nodes_;  // in the order added
    std::unordered_map<std::string, std::size_t> byKey_;
    std::string selected_;
};

}  // namespace hq::forms
