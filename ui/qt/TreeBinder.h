#pragma once
// A tree view of keyed nodes, drawn with the two tree images. A node shows its selected image while it is
// the selected node, its expanded image while it is open (when it has one), else its image.
#include <QHash>

#include "platform/forms/TreeView.h"
#include "qt/ControlBinder.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace hq::ui {

class TreeBinder : public ControlBinder {
    Q_OBJECT
  public:
    TreeBinder(forms::TreeView& tree, FormWindow& window);
    QTreeWidget* treeWidget() const;
    QTreeWidgetItem* item(const std::string& key) const;
    // The image index the node shows now (0 none, 1 normal, 2 opened or selected).
    static int shownImage(const forms::TreeNode& node, bool selected);

  protected:
    void applyContent() override;

  private:
    forms::TreeView& model() const;
    void rebuild();
    void refreshNodes();
    QString keyOf(QTreeWidgetItem* item) const;

    QHash<QString, QTreeWidgetItem*> items_;
    std::vector<std::string> shape_;  // key and parent of each node, to tell a new tree from a changed one
};

}  // namespace hq::ui
