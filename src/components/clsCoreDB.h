#pragma once
// The suite's data-access component. Callers name what to read from in strTableName (a table, a join, or a
// table expression that already carries "where", "group by" or "order by") and ask for one field or for a
// whole list.
//
// How a read is composed: "select " + field + " from " + strTableName, and when a condition is given it is
// joined on as a further clause: after " and " when the table text already has a top-level "where", else
// after " where ". When the table text ends in a "group by" or "order by" clause, the condition goes in
// front of that clause so that it still filters rows. Nothing else is added; the texts are the callers'.
#include <memory>
#include <string>
#include <string_view>

#include "platform/db/Connection.h"
#include "platform/db/Value.h"

namespace hq::forms {
class Control;
}

namespace hq::components {

class clsCoreDB {
  public:
    std::shared_ptr<db::Connection> adocon;
    std::string strTableName;

    // The field's value in the first matching row; Null when no row matches.
    db::Value fnreturnfield(std::string_view field, std::string_view condition = {});

    // Fills a combo or list box: entry texts from textField, item data from idField. The control is
    // cleared first; entries come in the order of the text field.
    void populatecomboorlist(forms::Control& control, std::string_view idField, std::string_view textField,
                             std::string_view condition = {});

    // The select text a read sends (see above); public so that tests and the log can show it.
    std::string composeSelect(std::string_view fields, std::string_view condition) const;
};

}  // namespace hq::components
