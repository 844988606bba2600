/*
 * Runs a lookup query, copies every row into a LookupRecordset shared with the caller, and shows
 * the rows in the desktop's pick dialog. Show collects column names and values, then builds one
 * text row per record over the requested field names. After the dialog it either positions the
 * shared record set on the chosen row or moves it past the end, and cancelled_ records which.
 */
#include "components/clsLookup.h"

#include <strings.h>

#include "platform/db/DbError.h"
#include "platform/desktop/Desktop.h"

namespace hq::components {

void LookupRecordset::assign(std::vector<std::string> names, std::vector<std::vector<db::Value>> rows) {
    names_ = std::move(names);
    rows_ = std::move(rows);
    // Each new result starts on the first row.
    position_ = 0;
}

db::Value LookupRecordset::field(std::string_view name) const {
    // Past the last row, as after a cancel, every field reads Null.
    if (eof()) return {};
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i].size() == name.size() && strncasecmp(names_[i].c_str(), name.data(), name.size()) == 0)
            return rows_[position_][i];
    return {};
}

void clsLookup::setRecordset(std::shared_ptr<LookupRecordset>& recordset) {
    // An empty pointer is filled in place, so the caller's variable and this object then share one
    // record set.
    if (!recordset) recordset = std::make_shared<LookupRecordset>();
    recordset_ = recordset;
}

void clsLookup::Show() {
    if (!adocon)
        throw db::DbError(db::kErrClosedConnection, "Lookup.clsLookup", "The connection is not set.");
    if (!recordset_) recordset_ = std::make_shared<LookupRecordset>();
    // Starting as cancelled means a throw from the query or the dialog leaves the status
    // cancelled.
    cancelled_ = true;

    auto rs = adocon->execute(strQuery, db::CursorType::Keyset);
    std::vector<std::string> names;
    for (int i = 0; i < rs->fieldCount(); ++i) names.push_back(rs->fieldName(i));
    std::vector<std::vector<db::Value>> rows;
    for (; !rs->eof(); rs->moveNext()) {
        std::vector<db::Value> row;
        for (int i = 0; i < rs->fieldCount(); ++i) row.push_back(rs->field(i));
        rows.push_back(std::move(row));
    }
    recordset_->assign(names, rows);

    // The dialog shows the named fields in the caller's order; fields the query lacks show empty.
    desktop::PickRequest request;
    // Without named fields the dialog shows every column of the query, in query order.
    request.fieldNames = fieldNames_.empty() ? names : fieldNames_;
    request.captions = captions_;
    for (auto w : widths_) request.widths.push_back(w);
    request.defaultField = defaultField_;
    request.caption = caption_;
    // Positioning the shared record set on each row in turn lets field() resolve names
    // case-insensitively; names the query lacks read as Null.
    for (std::size_t r = 0; r < recordset_->rows().size(); ++r) {
        recordset_->moveTo(r);
        std::vector<std::string> texts;
        for (const auto& field : request.fieldNames) texts.push_back(recordset_->field(field).toString());
        request.rows.push_back(std::move(texts));
    }

    const auto chosen = desktop::current().pick(request);
    // No choice, or an index beyond the rows, counts as a cancel.
    if (chosen && *chosen < recordset_->recordCount()) {
        recordset_->moveTo(*chosen);
        cancelled_ = false;
    } else {
        // Moving past the end makes every field of the caller's record set read Null after a
        // cancel.
        recordset_->moveToEnd();
    }
}

}  // namespace hq::components
