// JSON views of controls and trees for the script driver.
#include <gtest/gtest.h>

#include "platform/forms/Controls.h"

namespace hq::forms {
namespace {

using nlohmann::json;

TEST(JsonDump, ControlsCarryTheFieldsOfTheirKind) {
    Form form("frmInventrotyReports");
    auto& fra = form.add<Frame>("fraHQ");
    auto& combo = form.add<ComboBox>("cboGodown", &fra);
    combo.addItem("Main");
    // Item data 7 on entry 0 shows up under itemData in the entries array.
    combo.setItemData(0, 7);
    combo.setListIndex(0);
    combo.move(1200, 1330, 2500, 315);
    auto& list = form.add<ListBox>("lstHcategory", &fra);
    list.setStyle(ListStyle::CheckBox);
    list.addItem("Tools");
    list.setSelected(0, true);
    auto& box = form.add<CheckBox>("chkLocWise", nullptr, 0);
    box.setCaption("Location Wise");
    form.loadElement("chkLocWise", 1);
    auto& picker = form.add<DatePicker>("dtpInvValuation");
    picker.setCheckBox(true);
    picker.setValue(Date{2026, 12, 13});
    auto& option = form.add<OptionButton>("optAson");

    // The chosen entry still reports "selected" false, because a combo's choice is carried by
    // listIndex. The container is named by the frame's name.
    EXPECT_EQ(controlJson(combo), json::parse(R"({"event":"control","name":"cboGodown","kind":"combo",
        "visible":true,"enabled":true,"text":"Main","listIndex":0,
        "entries":[{"text":"Main","itemData":7,"selected":false}],
        "left":1200,"top":1330,"width":2500,"height":315,"container":"fraHQ"})"));
    // A list in CheckBox style reports kind "checkedList" with its ticked rows as selected, and a
    // list carries no caption field.
    EXPECT_EQ(controlJson(list)["kind"], "checkedList");
    EXPECT_EQ(controlJson(list)["entries"][0]["selected"], true);
    EXPECT_FALSE(controlJson(list).contains("caption"));

    // The loaded element is hidden, with the caption copied from element 0 and value 0. It was
    // added with no container, so it names the form as its container.
    json element = controlJson(form.control("chkLocWise(1)"));
    EXPECT_EQ(element["name"], "chkLocWise(1)");
    EXPECT_EQ(element["visible"], false);
    EXPECT_EQ(element["caption"], "Location Wise");
    EXPECT_EQ(element["value"], 0);
    EXPECT_EQ(element["container"], "frmInventrotyReports");

    // A date value is written in ISO form, an empty picker gives null, and an option button that
    // was never set gives false.
    EXPECT_EQ(controlJson(picker)["value"], "2026-12-13");
    picker.setEmpty();
    EXPECT_TRUE(controlJson(picker)["value"].is_null());
    EXPECT_EQ(controlJson(option)["value"], false);
}

TEST(JsonDump, TreeListsNodesParentsFirstInTheOrderAdded) {
    Form form("frmInventrotyReports");
    auto& tree = form.add<TreeView>("tvwReport");
    tree.add("", "REPORT", "Reports");
    tree.add("REPORT", "inv", "Inventory");
    tree.add("", "OTHER", "Other");
    tree.add("inv", "inv7", "Item Stock");
    tree.setExpanded("REPORT", true);
    // A key that is already present is refused, and so is a parent key that does not exist.
    EXPECT_THROW(tree.add("inv", "inv7", "Again"), FormError);
    EXPECT_THROW(tree.add("nowhere", "x", "x"), FormError);

    // "OTHER" was added before "inv7" but is listed after it. Nodes come depth-first, each parent
    // before its children, with siblings in the order added; an empty parent key is written as
    // null.
    EXPECT_EQ(treeJson(tree), json::parse(R"({"event":"tree","nodes":[
        {"key":"REPORT","text":"Reports","parent":null,"expanded":true},
        {"key":"inv","text":"Inventory","parent":"REPORT","expanded":false},
        {"key":"inv7","text":"Item Stock","parent":"inv","expanded":false},
        {"key":"OTHER","text":"Other","parent":null,"expanded":false}]})"));
}

}  // namespace
}  // namespace hq::forms
