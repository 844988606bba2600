// Filling combo and list boxes: the data-access component's list read.
#include <cctype>

#include "components/clsCoreDB.h"
#include "platform/db/DbError.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/FormError.h"
#include "platform/forms/ListBox.h"

namespace hq::components {
namespace {

bool hasOrderBy(std::string_view text) {
    std::string low(text);
    for (char& c : low) c = char(std::tolower(static_cast<unsigned char>(c)));
    return low.find("order by") != std::string::npos;
}

// The text column as it can be named in "order by": a "distinct" prefix belongs to the select list only.
std::string sortKey(std::string_view field) {
    std::string key(field);
    while (!key.empty() && key.front() == ' ') key.erase(0, 1);
    if (key.size() > 9 && (key.compare(0, 9, "distinct ") == 0 || key.compare(0, 9, "DISTINCT ") == 0))
        key.erase(0, 9);
    return key;
}

}  // namespace

void clsCoreDB::populatecomboorlist(forms::Control& control, std::string_view idField,
                                    std::string_view textField, std::string_view condition) {
    auto* combo = dynamic_cast<forms::ComboBox*>(&control);
    auto* list = dynamic_cast<forms::ListBox*>(&control);
    if (!combo && !list)
        throw forms::FormError(control.fullName() + " is neither a combo box nor a list box");
    if (!adocon)
        throw db::DbError(db::kErrClosedConnection, "CoreKit.clsCoreDB", "The connection is not set.");

    std::string sql = composeSelect(std::string(idField) + ", " + std::string(textField), condition);
    // Lists read alphabetically unless the caller's table text fixes an order itself.
    if (!hasOrderBy(strTableName)) sql += " order by " + sortKey(textField);
    auto rs = adocon->execute(sql);

    if (combo) combo->clear();
    if (list) list->clear();
    for (; !rs->eof(); rs->moveNext()) {
        const std::string text = rs->field(1).toString();
        const auto id = static_cast<std::int32_t>(rs->field(0).toInt());
        if (combo) combo->setItemData(combo->addItem(text), id);
        if (list) list->setItemData(list->addItem(text), id);
    }
}

}  // namespace hq::components
