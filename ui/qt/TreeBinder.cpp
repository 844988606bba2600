/*
 * Mirrors a forms::TreeView model into a one-column QTreeWidget and turns clicks, keyboard
 * selection moves, expands and collapses into calls on the model through userAction. applyContent
 * compares each node's key and parent with shape_ and clears and rebuilds the items only when that
 * list differs. It then always calls refreshNodes, which copies text, boldness, icon, expansion
 * and the current item from the model onto the existing items. items_ maps each key to its item,
 * and keyOf reads the key back from the item's UserRole data.
 */
#include "qt/TreeBinder.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "platform/forms/UserActions.h"
#include "qt/FormWindow.h"
#include "qt/TreeIcons.h"

namespace hq::ui {

TreeBinder::TreeBinder(forms::TreeView& tree, FormWindow& window) : ControlBinder(tree, window) {
    auto* w = new QTreeWidget;
    w->setHeaderHidden(true);
    w->setColumnCount(1);
    w->setRootIsDecorated(true);
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    setWidget(w);
    connect(w, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const std::string key = keyOf(item).toStdString();
        // The key is copied out before userAction, whose lambda captures it by reference.
        userAction([&] { forms::user::clickNode(model(), key); });
    });
    // Keyboard moves of the selection count as clicks on the node reached, as on the platform's tree.
    connect(w, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // refreshNodes moves the current item to the model's selected node; the selectedKey
        // comparison keeps that move from being sent back as a click while the tree has the focus.
        if (!item || !treeWidget()->hasFocus() || keyOf(item).toStdString() == model().selectedKey()) return;
        const std::string key = keyOf(item).toStdString();
        userAction([&] { forms::user::clickNode(model(), key); });
    });
    connect(w, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        const std::string key = keyOf(item).toStdString();
        userAction([&] { forms::user::setExpanded(model(), key, true); });
    });
    connect(w, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        const std::string key = keyOf(item).toStdString();
        userAction([&] { forms::user::setExpanded(model(), key, false); });
    });
}

QTreeWidget* TreeBinder::treeWidget() const {
    return static_cast<QTreeWidget*>(widget());
}
forms::TreeView& TreeBinder::model() const {
    return static_cast<forms::TreeView&>(control_);
}
QString TreeBinder::keyOf(QTreeWidgetItem* item) const {
    return item->data(0, Qt::UserRole).toString();
}

QTreeWidgetItem* TreeBinder::item(const std::string& key) const {
    return items_.value(QString::fromStdString(key), nullptr);
}

// A zero selected or expanded image means none, so it falls through: a node with image 1,
// expandedImage 2 and selectedImage 0 that is both open and selected shows 2.
int TreeBinder::shownImage(const forms::TreeNode& node, bool selected) {
    if (selected && node.selectedImage) return node.selectedImage;
    if (node.expanded && node.expandedImage) return node.expandedImage;
    return node.image;
}

void TreeBinder::applyContent() {
    std::vector<std::string> shape;
    for (const auto* n : model().nodesInTreeOrder()) {
        shape.push_back(n->key);
        shape.push_back(n->parent);
    }
    // Nodes A and B under A give {"A", "", "B", "A"}; new text keeps the list and only refreshes,
    // while moving B to the top level gives {"A", "", "B", ""} and forces a rebuild.
    if (shape != shape_) {
        shape_ = std::move(shape);
        rebuild();
    }
    refreshNodes();
}

void TreeBinder::rebuild() {
    auto* w = treeWidget();
    w->clear();
    items_.clear();
    for (const auto* n : model().nodesInTreeOrder()) {
        // A parent not yet in items_ yields nullptr, so such a node becomes a top-level item.
        QTreeWidgetItem* parent = n->parent.empty() ? nullptr : item(n->parent);
        auto* it = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(w);
        it->setData(0, Qt::UserRole, QString::fromStdString(n->key));
        items_.insert(QString::fromStdString(n->key), it);
    }
}

void TreeBinder::refreshNodes() {
    auto* w = treeWidget();
    const std::string& selected = model().selectedKey();
    for (const auto* n : model().nodesInTreeOrder()) {
        QTreeWidgetItem* it = item(n->key);
        if (!it) continue;
        it->setText(0, QString::fromStdString(n->text));
        QFont f = it->font(0);
        f.setBold(n->bold);
        it->setFont(0, f);
        it->setIcon(0, treeImage(shownImage(*n, n->key == selected)));
        // Only items whose state differs from the model get setExpanded.
        if (it->isExpanded() != n->expanded) it->setExpanded(n->expanded);
    }
    QTreeWidgetItem* current = selected.empty() ? nullptr : item(selected);
    if (w->currentItem() != current) w->setCurrentItem(current);
    // An empty or unknown selected key leaves no current item and no highlighted row.
    if (!current) w->clearSelection();
}

}  // namespace hq::ui
