#pragma once
// JSON views of controls for the script driver: one object per control, with the fields its kind has.
//   {"event":"control","name":..,"kind":..,"visible":..,"enabled":..,"caption":..,"text":..,
//    "listIndex":N,"value":..,"entries":[{"text":..,"itemData":N,"selected":..},..],
//    "left":N,"top":N,"width":N,"height":N,"container":..}
// "container" is the frame / picture box name, or the window's name. Trees dump as
//   {"event":"tree","nodes":[{"key":..,"text":..,"parent":..|null,"expanded":..},..]} in tree order.
#include <nlohmann/json.hpp>

namespace hq::forms {

class Control;
class TreeView;

nlohmann::json controlJson(const Control& control);
nlohmann::json treeJson(const TreeView& tree);

}  // namespace hq::forms
