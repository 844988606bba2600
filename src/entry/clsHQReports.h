#pragma once
// The module's public class. A host sets the login properties and calls Show, which copies them into the
// module state and shows the report window modally; Show returns when the user closes the window. The login
// values are copied, not linked: changing a property after Show has no effect until the next Show.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Date.h"
#include "platform/db/Connection.h"

namespace hq {

class clsHQReports {
  public:
    std::int16_t intCompanyID = 0;
    std::int16_t intuserid = 0;
    std::int16_t intDepartmentID = 0;
    std::string MsgBoxTitle;
    // The host's connection; a host that never sets one gets an empty (closed) connection of its own.
    std::shared_ptr<db::Connection>& adocon();
    void setAdocon(std::shared_ptr<db::Connection> connection) { adocon_ = std::move(connection); }
    Date ProcessDate;
    // Accepted and stored; nothing in the module reads it.
    std::string strReportType;

    void Show();

  private:
    std::shared_ptr<db::Connection> adocon_;
};

// The query limits the settings give (db_busy_wait, query_time_limit); Show puts them on the connection.
db::QueryLimits queryLimitsFromSettings();

}  // namespace hq
