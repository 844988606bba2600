#pragma once
// The SQL of one run: the selected records of a report in its order, their count, and the totals that the
// database computes as aggregates so that no total needs every row in memory.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Value.h"
#include "platform/engine/DataSource.h"
#include "platform/engine/ParameterFields.h"
#include "platform/engine/ReportDefinition.h"
#include "platform/engine/Statement.h"
#include "platform/engine/formula/SqlEmitter.h"

namespace hq::engine {

class ReportQuery {
  public:
    // Binds every field of the definition and compiles the selection formula. Throws EngineError.
    ReportQuery(std::shared_ptr<db::Connection> db, ReportDefinition definition, ParameterFields parameters,
                const std::string& selectionFormula, const std::filesystem::path& procedurePath);

    const ReportDefinition& definition() const { return definition_; }
    const ParameterFields& parameters() const { return parameters_; }
    const std::string& whereSql() const { return where_.sql; }

    // What one aggregate pass over the selection gives, which would otherwise cost a pass over the source
    // each: the record count; one value per total of the definition; and for each column the largest
    // magnitude any of its printed figures can reach (sum(abs) where the column is totalled, max(abs) where
    // it is not; 0 for text and date columns).
    struct Summary {
        long count = 0;
        std::vector<db::Value> totals;
        std::vector<double> magnitudes;
    };
    Summary summary() const;

    long count() const;
    // Rows in report order: columns first, then one key per group. limit < 0: every row.
    std::unique_ptr<Statement> rows(long offset, long limit) const;
    // Subtotals of the group at LEVEL for each distinct key path: keys of levels 0..LEVEL, then one sum
    // per subtotal column.
    std::unique_ptr<Statement> groupTotals(std::size_t level) const;

  private:
    std::string selectSql(const std::string& list) const;
    // The aggregate lists of the summary's totals and magnitudes; `asked` gets the columns the magnitudes
    // read.
    std::string totalsList() const;
    std::string magnitudesList(std::vector<std::size_t>& asked) const;
    std::unique_ptr<Statement> prepare(const std::string& sql, long offset = 0, long limit = -1) const;
    std::string fieldSql(const std::string& reference, const std::string& where) const;

    std::shared_ptr<db::Connection> db_;
    ReportDefinition definition_;
    ParameterFields parameters_;
    std::unique_ptr<DataSource> source_;
    formula::SqlCondition where_;
    std::optional<double> rate_;
    std::vector<std::string> columnSql_;
    std::vector<std::string> groupSql_;
    std::string orderSql_;
};

}  // namespace hq::engine
