#pragma once
// A stored-procedure call with input and output parameters. The connection runs it: a server calls its own
// procedure; on SQLite a procedure is C++ code registered under its name (see StoredProcedures.h).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Value.h"

namespace hq::db {

enum class ParameterDirection { Input, Output, InputOutput };

struct Parameter {
    std::string name;  // with its leading "@"
    ParameterDirection direction = ParameterDirection::Input;
    Value value;
};

class Command {
  public:
    Command(std::shared_ptr<Connection> connection, std::string procedureName);

    void addParameter(std::string name, ParameterDirection direction, Value value = {});
    // Runs the procedure; output parameters are written back. Unknown procedure: DbError.
    void execute();
    // Parameter by name (case-insensitive). Throws DbError for an unknown name.
    const Value& parameter(const std::string& name) const;

    std::vector<Parameter>& parameters() { return parameters_; }
    Connection& connection() { return *connection_; }

  private:
    std::shared_ptr<Connection> connection_;
    std::string procedureName_;
    std::vector<Parameter> parameters_;
};

// The procedures available on the SQLite backend.
using ProcedureBody = std::function<void(Connection&, std::vector<Parameter>&)>;
void registerProcedure(const std::string& name, ProcedureBody body);

}  // namespace hq::db
