#pragma once
// Where a report's records come from: its tables joined under the names its formulas use, or a procedure
// source (one parameterised SELECT) fed by the request's "@" parameter fields.
//
// A procedure source is the file db/procedures/<name>.sql. On SQLite and PostgreSQL its SELECT is put in the
// FROM clause as it stands. On SQL Server the same source is installed on the server as the inline table
// function hqreports.<name> (db/sqlserver/procedures), which takes the file's parameters in the order of
// their names, ignoring case; the engine selects from the function and binds the same values by name.
#include <filesystem>
#include <string>

#include "platform/db/Connection.h"
#include "platform/db/Value.h"
#include "platform/engine/ParameterFields.h"
#include "platform/engine/ReportDefinition.h"
#include "platform/engine/formula/Catalog.h"

namespace hq::engine {

class DataSource {
  public:
    // Reads the fields of every table (or of the procedure's result) from the database.
    DataSource(db::Connection& db, const ReportDefinition& definition,
               const std::filesystem::path& procedurePath);

    const formula::Catalog& catalog() const { return catalog_; }
    // The FROM clause body: "a" AS "a" INNER JOIN "b" AS "b" ON (...), or (SELECT ...) AS "proc".
    const std::string& fromSql() const { return from_; }

    // Value for one of the procedure's own ":name" parameters, from the "@name" parameter field, converted
    // to the type the report file declares (undeclared: whole numbers bind as numbers, the rest as text).
    // A parameter the request does not pass is Null.
    db::Value procedureParameter(const std::string& sqlName, const ParameterFields& fields) const;

    // The schema that holds the installed functions on SQL Server.
    static constexpr const char* kServerFunctionSchema = "hqreports";

  private:
    struct ProcedureText {
        std::string from;   // what stands in the FROM clause
        std::string probe;  // a statement that returns the source's columns and no row
    };
    ProcedureText procedureText(db::Connection& db, const std::string& name, const std::string& sql,
                                const std::filesystem::path& file) const;
    void addTables(db::Connection& db, const std::filesystem::path& procedurePath);
    void addProcedure(db::Connection& db, const std::filesystem::path& procedurePath);
    std::filesystem::path procedureFile(const std::string& name,
                                        const std::filesystem::path& procedurePath) const;

    const ReportDefinition& definition_;
    formula::Catalog catalog_;
    std::string from_;
};

}  // namespace hq::engine
