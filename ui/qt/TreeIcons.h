#pragma once
// The two pictures of the report tree's image list: 1 a closed folder (a node at rest), 2 an opened folder
// (a node opened or selected). Drawn here so the tree needs no image files.
#include <QIcon>

namespace hq::ui {

// Image `index` of the list (1 or 2); any other index is no picture.
QIcon treeImage(int index);

}  // namespace hq::ui
