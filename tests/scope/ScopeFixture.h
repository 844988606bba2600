#pragma once
// A login on a small suite database: module state of its own (not the library's global one) with the
// data-access component the window's load would create.
#include <gtest/gtest.h>

#include <memory>

#include "components/clsCoreDB.h"
#include "state/BasHQReports.h"
#include "support/SuiteFixture.h"

namespace hq::test {

class ScopeFixture : public ::testing::Test {
  protected:
    ScopeFixture() {
        state.adocon = suite.connection();
        state.objCoreDB = std::make_shared<components::clsCoreDB>();
        state.objCoreDB->adocon = state.adocon;
    }

    void login(int companyId, int groupId, int departmentId = 0) {
        state.intCompanyID = static_cast<std::int16_t>(companyId);
        state.intUserGroupID = static_cast<std::int16_t>(groupId);
        state.intDepartmentID = static_cast<std::int16_t>(departmentId);
    }

    SuiteFixture suite;
    BasHQReports state;
};

}  // namespace hq::test
