#pragma once
// The suite's grid pick dialog. The caller sets the connection, title, user and query, hands over the
// record set that receives the result, names the fields with their captions and widths (0 hides a column),
// the field searched first and the dialog's caption, then calls Show. Afterwards getCancelledStatus tells
// whether the user cancelled; otherwise the record set stands on the chosen row.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Value.h"

namespace hq::components {

// The rows of the dialog's query, positioned on one row after a pick.
class LookupRecordset {
  public:
    bool eof() const { return position_ >= rows_.size(); }
    std::size_t recordCount() const { return rows_.size(); }
    // Field of the current row by name (case-insensitive); Null for an unknown field or at the end.
    db::Value field(std::string_view name) const;

    void assign(std::vector<std::string> fieldNames, std::vector<std::vector<db::Value>> rows);
    void moveTo(std::size_t row) { position_ = row; }
    void moveToEnd() { position_ = rows_.size(); }
    const std::vector<std::string>& fieldNames() const { return names_; }
    const std::vector<std::vector<db::Value>>& rows() const { return rows_; }

  private:
    std::vector<std::string> names_;
    std::vector<std::vector<db::Value>> rows_;
    std::size_t position_ = 0;
};

class clsLookup {
  public:
    std::shared_ptr<db::Connection> adocon;
    std::string strMsgboxTitle;
    long lngUserID = 0;
    std::string strQuery;

    void setRecordset(std::shared_ptr<LookupRecordset>& recordset);
    void setFieldNames(std::vector<std::string> names) { fieldNames_ = std::move(names); }
    void setFieldCaptions(std::vector<std::string> captions) { captions_ = std::move(captions); }
    void setFieldWidths(std::vector<std::int16_t> widths) { widths_ = std::move(widths); }
    void setDefaultFetchField(std::int16_t position) { defaultField_ = position; }
    void setInterfaceCaption(std::string caption) { caption_ = std::move(caption); }
    // Runs the query and shows the dialog modally through the desktop.
    void Show();
    bool getCancelledStatus() const { return cancelled_; }

    std::int16_t defaultFetchField() const { return defaultField_; }
    const std::string& interfaceCaption() const { return caption_; }

  private:
    std::shared_ptr<LookupRecordset> recordset_;
    std::vector<std::string> fieldNames_;
    std::vector<std::string> captions_;
    std::vector<std::int16_t> widths_;
    std::int16_t defaultField_ = 0;
    std::string caption_;
    bool cancelled_ = true;
};

}  // namespace hq::components
