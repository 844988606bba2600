/*
 * Runs the module's queries on PostgreSQL or SQL Server through the ODBC wide-character API.
 * OdbcConnection owns the environment and connection handles, connects with the password appended
 * and wiped afterwards, and picks the dialect from the name the server reports. It makes a
 * read-only connection read-only in the way each server allows. OdbcStatement turns the text's
 * markers into bound parameters, runs the text on its first step or column query, and reads each
 * row column by column into Values. Every run and fetch is bracketed by running and finished so
 * that interrupt can cancel it, and every error goes through failure, which classifies the
 * diagnostics.
 */
#include "platform/db/odbc/OdbcConnection.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/db/Command.h"
#include "platform/db/DbError.h"
#include "platform/db/OdbcText.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/db/StatementRecordset.h"

namespace hq::db {
namespace {

constexpr const char* kOdbcSource = "hq.db.odbc";
// A server that does not answer the login within this time is taken as down.
constexpr unsigned kLoginTimeoutSeconds = 15;

struct Diagnostic {
    std::string state;
    std::string text;
};

// Collects the handle's diagnostic records, from the first to at most the ninth, stopping at the
// first one missing. A null handle gives none.
std::vector<Diagnostic> diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
    std::vector<Diagnostic> out;
    if (!handle) return out;
    for (SQLSMALLINT rec = 1; rec < 10; ++rec) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR message[1024] = {};
        SQLSMALLINT length = 0;
        // message holds 1024 units. Its length is found below by scanning for the terminator,
        // capped at 1023, rather than taken from length.
        const SQLRETURN rc = SQLGetDiagRecW(type, handle, rec, state, &native, message, 1024, &length);
        if (!SQL_SUCCEEDED(rc)) break;
        auto text = [](const SQLWCHAR* w, std::size_t n) {
            return odbc::toUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(w), n));
        };
        std::size_t n = 0;
        while (n < 1023 && message[n]) ++n;
        // The state is taken as its first five units.
        out.push_back({text(state, 5), text(message, n)});
    }
    return out;
}

// States beginning "08", and three further codes, are taken as a lost connection; failure then
// marks the connection broken.
bool connectionLost(const std::string& state) {
    return state.rfind("08", 0) == 0 || state == "57P01" || state == "57P02" || state == "57P03";
}

// These are the states taken as a stopped query, whether the timeout or SQLCancel stopped it;
// failure tells the two apart.
bool cancelled(const std::string& state) {
    return state == "HYT00" || state == "HYT01" || state == "HY008" || state == "57014";
}

std::string lowered(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Masks every occurrence of the password in a driver message. The search resumes after the
// four-character mask, so the mask itself is never searched.
std::string withoutSecret(std::string text, const std::string& secret) {
    if (secret.empty()) return text;
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 4))
        text.replace(at, secret.size(), "****");
    return text;
}

std::string twoDigits(unsigned v) {
    char b[8];
    // Only the last two decimal digits are printed, zero-padded: 7 gives "07" and 123 gives "23".
    std::snprintf(b, sizeof b, "%02u", v % 100);
    return b;
}

}  // namespace

// ---------------------------------------------------------------------------------------------- statement

class OdbcStatement final : public Statement {
  public:
    // Marker names come in order of appearance, with an empty name for a plain "?". names_ keeps
    // each non-empty name once, in order of first use, while values_ has one slot per marker.
    OdbcStatement(OdbcConnection& connection, std::string_view sql) : connection_(connection), sql_(sql) {
        markers_ = odbc::odbcMarkers(sql);
        markerNames_ = markers_.names;
        for (const auto& n : markerNames_)
            if (!n.empty() && std::find(names_.begin(), names_.end(), n) == names_.end()) names_.push_back(n);
        values_.resize(markerNames_.size());
        // When no statement handle can be had, the connection's own diagnostics describe why.
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection_.dbc_, &stmt_)))
            throw connection_.failure(SQL_HANDLE_DBC, connection_.dbc_, sql_, "cannot start a statement");
        const auto seconds = static_cast<SQLULEN>(connection_.options_.queryTimeout.count());
        // The timeout is read from the connection when the statement is made, so a later
        // setQueryLimits affects only statements made after it.
        SQLSetStmtAttr(stmt_, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(seconds), 0);
    }

    // The text the statement runs with. psqlODBC sends parameters untyped and the server infers their type
    // from the context: "qty * ?" would take a rate of 1.25 for a whole number. A real parameter is
    // therefore cast to double precision, so the text follows the values bound; a new text is prepared
    // afresh and described again.
    void settleText() {
        std::string text;
        std::size_t from = 0;
        // Only PostgreSQL gets the casts; any other dialect runs markers_.sql unchanged.
        if (connection_.dialect_->kind() == DialectKind::PostgreSql) {
            for (std::size_t i = 0; i < values_.size(); ++i) {
                if (!values_[i].isReal()) continue;
                // Copies the text up to this marker and replaces the single "?" at offsets[i].
                // With 1.25 bound, "qty * ?" becomes "qty * CAST(? AS double precision)".
                text.append(markers_.sql, from, markers_.offsets[i] - from);
                text += "CAST(? AS double precision)";
                from = markers_.offsets[i] + 1;
            }
        }
        text.append(markers_.sql, from, std::string::npos);
        auto wide = odbc::toUtf16(text);
        // An unchanged text keeps its prepared plan and column description. Only a change, such as
        // an integer rebound as a real, resets them.
        if (wide == text_) return;
        text_ = std::move(wide);
        prepared_ = false;
        columns_.clear();
        described_ = false;
    }

    // A statement without parameters is sent whole when it runs (SQLExecDirect): prepared on the server,
    // it would cost psqlODBC a named plan, a DEALLOCATE and catalogue lookups for its columns, round trips
    // a statement that runs once does not need. One with parameters is prepared (before it counts as
    // running), so that the server types its values from their context, and its values travel apart from
    // the text.
    void prepareOnServer() {
        // A statement without values is run directly and never prepared. Once prepared, the handle
        // runs again without another prepare until settleText changes the text.
        if (values_.empty() || prepared_) return;
        if (!SQL_SUCCEEDED(SQLPrepareW(stmt_, reinterpret_cast<SQLWCHAR*>(text_.data()),
                                       static_cast<SQLINTEGER>(text_.size()))))
            fail("the statement cannot be prepared");
        prepared_ = true;
    }

    SQLRETURN run() {
        if (values_.empty())
            return SQLExecDirectW(stmt_, reinterpret_cast<SQLWCHAR*>(text_.data()),
                                  static_cast<SQLINTEGER>(text_.size()));
        return SQLExecute(stmt_);
    }

    ~OdbcStatement() override {
        if (stmt_) {
            SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
            // On a connection that rolls back each statement, the transaction this statement ran
            // in is rolled back when the statement is destroyed, after its handle is freed.
            if (executed_ && connection_.rollbackEachStatement_ && connection_.dbc_)
                SQLEndTran(SQL_HANDLE_DBC, connection_.dbc_, SQL_ROLLBACK);
        }
    }

    const std::vector<std::string>& parameterNames() const override { return names_; }

    void bind(const std::string& name, const Value& value) override {
        // A new value first closes any open result, so the next step runs the statement again with
        // it.
        rewind();
        bool found = false;
        // Every marker with this name takes the value, so a name used twice is bound at both
        // places. Markers of other names keep their values.
        for (std::size_t i = 0; i < markerNames_.size(); ++i) {
            if (markerNames_[i] != name) continue;
            values_[i] = value;
            found = true;
        }
        if (!found) throw DbError(kErrProvider, kOdbcSource, "The statement has no parameter " + name + ".");
    }

    // Binds "?" markers in order (the server dialect's texts).
    void bindPositional(const std::vector<Value>& params) {
        rewind();
        std::size_t positional = 0;
        for (const auto& n : markerNames_)
            if (n.empty()) ++positional;
        // Only unnamed markers count. A text with two "?" markers and one named marker takes two
        // values, filled left to right.
        if (positional != params.size())
            throw DbError(kErrProvider, kOdbcSource,
                          "The statement takes " + std::to_string(positional) + " parameters, " +
                              std::to_string(params.size()) + " were given. [SQL: " + sql_ + "]");
        std::size_t next = 0;
        for (std::size_t i = 0; i < markerNames_.size(); ++i)
            if (markerNames_[i].empty()) values_[i] = params[next++];
    }

    bool step() override {
        if (!executed_) execute();
        // done_ is also set when the run produced no result set, so step returns false without
        // fetching.
        if (done_) return false;
        // Marks the fetch as running so that interrupt can cancel it, and clears the mark again
        // before any error is thrown.
        connection_.running(stmt_);
        const SQLRETURN rc = SQLFetch(stmt_);
        connection_.finished(stmt_);
        if (rc == SQL_NO_DATA) {
            done_ = true;
            return false;
        }
        if (!SQL_SUCCEEDED(rc)) fail("reading a row failed");
        readRow();
        return true;
    }

    int columnCount() const override {
        describeResult();
        return static_cast<int>(columns_.size());
    }
    std::string columnName(int i) const override {
        describeResult();
        // at throws std::out_of_range for a bad index, unlike value, which throws a DbError.
        return columns_.at(static_cast<std::size_t>(i)).name;
    }
    std::string declaredType(int i) const override {
        describeResult();
        return columns_.at(static_cast<std::size_t>(i)).declared;
    }
    Value value(int i) const override {
        if (i < 0 || static_cast<std::size_t>(i) >= row_.size())
            throw DbError(kErrNoSuchField, kOdbcSource,
                          "Field index " + std::to_string(i) + " is out of range.");
        return row_[static_cast<std::size_t>(i)];
    }

  private:
    // How each result column is read, chosen from its ODBC type in describe.
    enum class Kind { Integer, Real, Numeric, Date, Timestamp, Text };
    struct Column {
        std::string name;
        std::string declared;
        Kind kind;
    };
    // Holds a bound parameter's value while the statement runs. SQLBindParameter keeps these
    // addresses, so buffers_ is only rebuilt in execute, before binding.
    struct Buffer {
        long long integer = 0;
        double real = 0;
        std::u16string text;
        SQLLEN indicator = 0;
    };

    [[noreturn]] void fail(const char* what) const {
        throw connection_.failure(SQL_HANDLE_STMT, stmt_, sql_, what);
    }

    // The result's columns are read from the result itself: a driver asked to describe a statement it
    // has not run makes extra round trips for it (psqlODBC parses it on the server and looks its columns
    // up in the catalogue), so the statement runs first, with the values bound so far. Its rows are then
    // read by step(); a later bind starts it afresh.
    void describeResult() const {
        // The const_cast is there because a const query such as columnCount may have to run the
        // statement first.
        if (!executed_) const_cast<OdbcStatement*>(this)->execute();
        describe();
    }

    // Closes the result of an earlier run, so that the next step runs the statement with new values.
    void rewind() {
        if (!executed_) return;
        // SQL_CLOSE closes the cursor but keeps the parameter bindings and any prepared plan.
        SQLFreeStmt(stmt_, SQL_CLOSE);
        executed_ = false;
        done_ = false;
        row_.clear();
    }

    void execute() {
        settleText();
        // The buffers are made fresh for each run; the addresses bound below must stay valid
        // through the run and its fetches.
        buffers_.assign(values_.size(), Buffer());
        for (std::size_t i = 0; i < values_.size(); ++i) {
            const Value& v = values_[i];
            Buffer& b = buffers_[i];
            const auto slot = static_cast<SQLUSMALLINT>(i + 1);
            SQLRETURN rc;
            if (v.isNull()) {
                b.indicator = SQL_NULL_DATA;
                // A Null is bound as a Null varchar, whatever the column's type, with the
                // indicator set to SQL_NULL_DATA.
                rc = SQLBindParameter(stmt_, slot, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0,
                                      &b.indicator);
            } else if (v.isInteger()) {
                b.integer = v.toInt();
                rc = SQLBindParameter(stmt_, slot, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                                      &b.integer, 0, nullptr);
            } else if (v.isReal()) {
                b.real = v.toDouble();
                rc = SQLBindParameter(stmt_, slot, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &b.real,
                                      0, nullptr);
            } else {
                b.text = odbc::toUtf16(v.toString());
                // The indicator gives the length in bytes, two per UTF-16 unit. The column size is
                // in units and at least 1, so an empty text is bound with size 1 and length 0.
                b.indicator = static_cast<SQLLEN>(b.text.size() * sizeof(char16_t));
                rc = SQLBindParameter(stmt_, slot, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                                      std::max<SQLULEN>(1, b.text.size()), 0, b.text.data(), b.indicator,
                                      &b.indicator);
            }
            if (!SQL_SUCCEEDED(rc)) fail("a parameter cannot be bound");
        }
        // The observer sees the SQL with its markers and the values, before the run.
        if (connection_.observer_) connection_.observer_(markers_.sql, values_);
        prepareOnServer();
        connection_.running(stmt_);
        const SQLRETURN rc = run();
        connection_.finished(stmt_);
        executed_ = true;
        // SQL_NO_DATA from a run, such as a write that touched no rows, is no error; there are
        // then no rows to read.
        if (rc == SQL_NO_DATA) {
            done_ = true;
        } else if (!SQL_SUCCEEDED(rc)) {
            fail("the statement failed");
        }
        describe();
        // A result without columns has no rows, so step returns false at once.
        if (columns_.empty()) done_ = true;
    }

    void describe() const {
        if (described_) return;
        SQLSMALLINT count = 0;
        if (!SQL_SUCCEEDED(SQLNumResultCols(stmt_, &count))) fail("the result's columns cannot be read");
        // described_ keeps the description for as long as the text stays the same; settleText
        // clears it when the text changes.
        described_ = true;
        for (SQLSMALLINT c = 1; c <= count; ++c) {
            SQLWCHAR name[256] = {};
            SQLSMALLINT nameLength = 0, type = 0;
            // Only the name and type are asked for: psqlODBC answers nullability and sizes by looking the
            // columns up in the catalogue, a round trip per table.
            if (!SQL_SUCCEEDED(SQLDescribeColW(stmt_, static_cast<SQLUSMALLINT>(c), name, 256, &nameLength,
                                               &type, nullptr, nullptr, nullptr)))
                fail("the result's columns cannot be read");
            Column column;
            // nameLength can exceed the buffer when the name was cut. The min keeps the read
            // within the 255 units before the terminator.
            column.name =
                odbc::toUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(name),
                                                 static_cast<std::size_t>(std::min<int>(nameLength, 255))));
            // Integer types, bit included, become whole numbers and floating types become reals.
            // Decimals are read as text and converted by numeric. Any other type, such as a
            // character or time column, is read as text.
            switch (type) {
                case SQL_BIT:
                case SQL_TINYINT:
                case SQL_SMALLINT:
                case SQL_INTEGER:
                case SQL_BIGINT:
                    column.kind = Kind::Integer;
                    column.declared = "INTEGER";
                    break;
                case SQL_REAL:
                case SQL_FLOAT:
                case SQL_DOUBLE:
                    column.kind = Kind::Real;
                    column.declared = "REAL";
                    break;
                case SQL_NUMERIC:
                case SQL_DECIMAL:
                    column.kind = Kind::Numeric;
                    column.declared = "NUMERIC";
                    break;
                case SQL_TYPE_DATE:
                    column.kind = Kind::Date;
                    column.declared = "DATE";
                    break;
                case SQL_TYPE_TIMESTAMP:
                    column.kind = Kind::Timestamp;
                    column.declared = "DATETIME";
                    break;
                default:
                    column.kind = Kind::Text;
                    column.declared = "TEXT";
            }
            columns_.push_back(std::move(column));
        }
    }

    void readRow() {
        // Every cell starts as Null and is set only when the indicator shows a value.
        row_.assign(columns_.size(), Value());
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const auto col = static_cast<SQLUSMALLINT>(i + 1);
            SQLLEN indicator = 0;
            Value& out = row_[i];
            switch (columns_[i].kind) {
                case Kind::Integer: {
                    long long v = 0;
                    if (!SQL_SUCCEEDED(SQLGetData(stmt_, col, SQL_C_SBIGINT, &v, 0, &indicator)))
                        fail("reading");
                    if (indicator != SQL_NULL_DATA) out = Value(v);
                    break;
                }
                case Kind::Real: {
                    double v = 0;
                    if (!SQL_SUCCEEDED(SQLGetData(stmt_, col, SQL_C_DOUBLE, &v, 0, &indicator)))
                        fail("reading");
                    if (indicator != SQL_NULL_DATA) out = Value(v);
                    break;
                }
                case Kind::Timestamp: {
                    SQL_TIMESTAMP_STRUCT t{};
                    if (!SQL_SUCCEEDED(
                            SQLGetData(stmt_, col, SQL_C_TYPE_TIMESTAMP, &t, sizeof t, &indicator)))
                        fail("reading");
                    if (indicator == SQL_NULL_DATA) break;
                    // A whole day reads as the date alone, as the suite's dates are stored elsewhere.
                    std::string text =
                        std::to_string(t.year) + "-" + twoDigits(t.month) + "-" + twoDigits(t.day);
                    // The time is added only when hour, minute or second is non-zero, and
                    // fractions are never shown. So 09:30:00.5 shows as 09:30:00, while a midnight
                    // time with only a fraction reads as the date alone.
                    if (t.hour || t.minute || t.second)
                        text +=
                            " " + twoDigits(t.hour) + ":" + twoDigits(t.minute) + ":" + twoDigits(t.second);
                    out = Value(text);
                    break;
                }
                default: {
                    std::string text;
                    // readText returns false for Null, which leaves the cell Null.
                    if (!readText(col, text)) break;
                    if (columns_[i].kind == Kind::Numeric) {
                        out = numeric(text);
                    } else {
                        out = Value(std::move(text));
                    }
                }
            }
        }
    }

    // Reads a column as text in pieces; false when it is Null.
    bool readText(SQLUSMALLINT col, std::string& out) {
        std::u16string whole;  // only a text longer than one piece is gathered here
        char16_t piece[2048];
        for (;;) {
            SQLLEN indicator = 0;
            // The buffer length is given in bytes; each call returns the next piece until
            // SQL_NO_DATA.
            const SQLRETURN rc = SQLGetData(stmt_, col, SQL_C_WCHAR, piece, sizeof piece, &indicator);
            if (rc == SQL_NO_DATA) break;
            if (!SQL_SUCCEEDED(rc)) fail("reading a text failed");
            if (indicator == SQL_NULL_DATA) return false;
            // One unit of the piece is left for the terminator the driver writes.
            const std::size_t room = sizeof piece / sizeof(char16_t) - 1;
            // The indicator gives the bytes still to come. A piece holds the full room (2047
            // units) when more is pending or the total is unknown; otherwise it holds the
            // remaining bytes halved, so 300 bytes left gives 150 units.
            const std::size_t got =
                indicator == SQL_NO_TOTAL || static_cast<std::size_t>(indicator) / 2 > room
                    ? room
                    : static_cast<std::size_t>(indicator) / 2;
            // A text that fits in the first piece is converted straight from the piece, skipping
            // whole.
            if (rc == SQL_SUCCESS && whole.empty()) {
                out = odbc::toUtf8(std::u16string_view(piece, got));
                return true;
            }
            whole.append(piece, got);
            // SQL_SUCCESS marks the last piece; SQL_SUCCESS_WITH_INFO means the piece was cut and
            // more is to come.
            if (rc == SQL_SUCCESS) break;
        }
        out = odbc::toUtf8(whole);
        return true;
    }

    // A decimal value: whole numbers (sums of whole quantities) stay whole, the rest are reals.
    static Value numeric(const std::string& text) {
        // A text without a point or exponent and under 19 characters fits a long long, so "1200"
        // stays whole. "12.50", and anything stoll refuses, becomes a double. A text that neither
        // call can read stays text.
        if (text.find_first_of(".eE") == std::string::npos && text.size() < 19) {
            try {
                return Value(std::stoll(text));
            } catch (const std::exception&) {
            }
        }
        try {
            return Value(std::stod(text));
        } catch (const std::exception&) {
            return Value(text);
        }
    }

    OdbcConnection& connection_;
    std::string sql_;
    SQLHSTMT stmt_ = nullptr;
    std::u16string text_;
    bool prepared_ = false;
    odbc::Markers markers_;
    std::vector<std::string> markerNames_;
    std::vector<std::string> names_;
    std::vector<Value> values_;
    std::vector<Buffer> buffers_;
    mutable std::vector<Column> columns_;
    mutable bool described_ = false;
    std::vector<Value> row_;
    bool executed_ = false;
    bool done_ = false;
};

// --------------------------------------------------------------------------------------------- connection

OdbcConnection::OdbcConnection(std::string connectionText, OpenOptions options)
    : connectionText_(std::move(connectionText)), options_(std::move(options)) {
    // For a connection made by open, this text holds no password, since open refuses one.
    path_ = connectionText_;
}

OdbcConnection::~OdbcConnection() {
    disconnect();
}

std::shared_ptr<OdbcConnection> OdbcConnection::open(const std::string& target, const OpenOptions& options,
                                                     bool readWrite) {
    std::string text = target;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    if (text.empty()) throw DbError(kErrOpen, kOdbcSource, "No ODBC data source was named after 'odbc:'.");
    // The password has to come from the options, where failure masks it in messages and connect
    // wipes it after use.
    if (odbc::holdsPassword(text))
        throw DbError(
            kErrOpen, kOdbcSource,
            "The connection text may not hold a password: set it in HQ_DB_PASSWORD or as db_password "
            "in the settings file.");
    // A text with no '=' is a bare data source name: "reports" becomes "DSN=reports".
    if (text.find('=') == std::string::npos) text = "DSN=" + text;
    std::shared_ptr<OdbcConnection> connection(new OdbcConnection(text, options));
    connection->readWrite_ = readWrite;
    // connect releases the handles it made before throwing, so open never returns a half-open
    // connection.
    connection->connect();
    return connection;
}

void OdbcConnection::connect() {
    SQLHENV env = nullptr;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        throw DbError(kErrOpen, kOdbcSource, "The ODBC driver manager cannot be started.");
    env_ = env;
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC dbc = nullptr;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        disconnect();
        throw DbError(kErrOpen, kOdbcSource, "The ODBC driver manager cannot make a connection.");
    }
    const auto login = static_cast<SQLULEN>(kLoginTimeoutSeconds);
    SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(login), 0);
    // The login limit is also used for each later request on the connection.
    SQLSetConnectAttr(dbc, SQL_ATTR_CONNECTION_TIMEOUT, reinterpret_cast<SQLPOINTER>(login), 0);
    std::string full = connectionText_;
    const std::string lower = lowered(full);
    // A SQL Server driver is recognised from the connection text. A read-only intent is then
    // added, read-write connections included, unless the text sets its own.
    const bool sqlServer = lower.find("sql server") != std::string::npos ||
                           lower.find("freetds") != std::string::npos ||
                           lower.find("tdsodbc") != std::string::npos;
    if (sqlServer && lower.find("applicationintent") == std::string::npos)
        full += ";ApplicationIntent=ReadOnly";
    if (!options_.password.empty()) {
        std::string escaped;
        // Doubling each '}' keeps a password with braces inside the braced value: "a}b" is sent as
        // PWD={a}}b}.
        for (char c : options_.password) {
            escaped += c;
            if (c == '}') escaped += '}';
        }
        full += ";PWD={" + escaped + "}";
    }
    auto wide = odbc::toUtf16(full);
    SQLWCHAR out[1024];
    SQLSMALLINT outLength = 0;
    const SQLRETURN rc =
        SQLDriverConnectW(dbc, nullptr, reinterpret_cast<SQLWCHAR*>(wide.data()),
                          static_cast<SQLSMALLINT>(wide.size()), out, 1024, &outLength, SQL_DRIVER_NOPROMPT);
    // The copies holding the password are overwritten once the driver has them, whether the
    // connect succeeded or failed.
    std::fill(wide.begin(), wide.end(), u'\0');
    std::fill(full.begin(), full.end(), '\0');
    if (!SQL_SUCCEEDED(rc)) {
        // The diagnostics are read before the handle is freed; the thrown error keeps only their
        // text, under the open error code.
        DbError error = failure(SQL_HANDLE_DBC, dbc, {}, "cannot connect");
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        disconnect();
        throw DbError(kErrOpen, kOdbcSource, error.description());
    }
    dbc_ = dbc;
    // A successful connect clears the broken mark left by a lost connection.
    broken_ = false;
    if (!readWrite_)
        SQLSetConnectAttr(dbc, SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);

    SQLWCHAR name[128] = {};
    SQLSMALLINT nameLength = 0;
    // For this call, nameLength counts bytes, hence the halving.
    SQLGetInfoW(dbc, SQL_DBMS_NAME, name, sizeof name, &nameLength);
    dbmsName_ = odbc::toUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(name),
                                                 static_cast<std::size_t>(nameLength) / 2));
    const std::string dbms = lowered(dbmsName_);
    if (dbms.find("postgres") != std::string::npos) {
        dialect_ = &postgreSqlDialect();
        // A read-write connection needs no more setup.
        if (readWrite_) return;
        // Every transaction of the session is read-only: the server refuses any write.
        SQLHSTMT stmt = nullptr;
        SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
        std::u16string set = u"SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY";
        const SQLRETURN setRc = SQLExecDirectW(stmt, reinterpret_cast<SQLWCHAR*>(set.data()),
                                               static_cast<SQLINTEGER>(set.size()));
        // The diagnostics are taken before the handle is freed, whether or not the statement
        // succeeded, and are used only on failure.
        DbError error = failure(SQL_HANDLE_STMT, stmt, {}, "the session cannot be made read-only");
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        if (!SQL_SUCCEEDED(setRc)) {
            disconnect();
            throw DbError(kErrOpen, kOdbcSource, error.description());
        }
    } else if (dbms.find("sql server") != std::string::npos) {
        dialect_ = &sqlServerDialect();
        if (readWrite_) return;
        // SQL Server has no read-only session: each statement runs in a transaction that is rolled back.
        SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
        // With autocommit off, each OdbcStatement's destructor rolls back its transaction, so a
        // statement's writes are undone when it is destroyed.
        rollbackEachStatement_ = true;
    } else {
        // Any other database system is refused once its handles are released.
        disconnect();
        throw DbError(
            kErrOpen, kOdbcSource,
            "The database system '" + dbmsName_ + "' is not supported: use PostgreSQL or SQL Server.");
    }
}

void OdbcConnection::disconnect() {
    // Each handle is freed once and then nulled, so a second call does nothing.
    if (dbc_) {
        SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        dbc_ = nullptr;
    }
    if (env_) {
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
        env_ = nullptr;
    }
}

void OdbcConnection::ensureConnected() {
    requireOpen();
    // A broken connection, whether lost or left so by a failed reconnect, is torn down and made
    // again on the next use. A failed reconnect is reported as a lost connection and keeps the
    // broken mark, so the next call tries again.
    if (!broken_ && dbc_) return;
    disconnect();
    try {
        connect();
    } catch (const DbError& e) {
        broken_ = true;
        throw DbError(kErrConnectionLost, kOdbcSource,
                      "The database server cannot be reached: " + e.description());
    }
}

DbError OdbcConnection::failure(short handleType, void* handle, std::string_view sql, const char* what) {
    std::string text;
    bool lost = false, stopped = false;
    // Each diagnostic adds "message (state)" to the text, so two records give "m1 (s1) m2 (s2)".
    for (const auto& d : diagnostics(handleType, handle)) {
        text += (text.empty() ? "" : " ") + d.text + " (" + d.state + ")";
        if (connectionLost(d.state)) lost = true;
        if (cancelled(d.state)) stopped = true;
    }
    // Without diagnostics, the caller's own words for the failed step are used.
    if (text.empty()) text = what;
    // The password is masked before the text goes into any error.
    text = withoutSecret(text, options_.password);
    // A lost connection takes precedence over a stop and is marked broken, so ensureConnected
    // reconnects on the next action.
    if (lost) {
        broken_ = true;
        return DbError(
            kErrConnectionLost, kOdbcSource,
            "The connection to the database server was lost: " + text + " The next action connects again.",
            "The connection to the database server was lost. Please try again: the next action "
            "connects again.");
    }
    if (stopped) {
        // exchange clears the flag as it reads it, so only a stop that interrupt caused is
        // reported as interrupted; any other stop counts as the timeout.
        const bool byUser = interrupted_.exchange(false);
        if (byUser) return DbError(kErrInterrupted, kOdbcSource, "The query was stopped: " + text);
        const auto seconds = options_.queryTimeout.count();
        // A limit of 1 gives "1 second" and 30 gives "30 seconds".
        const std::string limit = std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
        return DbError(kErrTimeout, kOdbcSource,
                       "The query ran longer than " + limit + " and was stopped: " + text,
                       "The query took longer than " + limit + " and was stopped.");
    }
    // Only plain provider errors carry the SQL, appended after the password was masked in the
    // driver's text.
    if (!sql.empty()) text += " [SQL: " + std::string(sql) + "]";
    return DbError(kErrProvider, kOdbcSource, text);
}

void OdbcConnection::running(void* stmt) {
    std::lock_guard lock(runningMutex_);
    // interrupted_ is cleared at each start, so a flag left from an earlier run does not mark this
    // one.
    running_ = stmt;
    interrupted_ = false;
}

void OdbcConnection::finished(void*) {
    std::lock_guard lock(runningMutex_);
    // running_ is cleared under the lock, so interrupt cancels only a handle that is still marked
    // running.
    running_ = nullptr;
}

// ceil turns a limit of 1.2 s into 2 s, and any limit under a second becomes 1 s.
void OdbcConnection::setQueryLimits(const QueryLimits& limits) {
    // The driver counts whole seconds, and 0 would mean no limit at all.
    options_.queryTimeout =
        std::max(std::chrono::seconds(1), std::chrono::ceil<std::chrono::seconds>(limits.timeLimit));
}

void OdbcConnection::interrupt() {
    std::lock_guard lock(runningMutex_);
    // When nothing is running, the call does nothing and sets no flag.
    if (!running_) return;
    interrupted_ = true;
    // SQLCancel is called from the interrupting thread, and the held lock keeps finished from
    // clearing running_ meanwhile.
    SQLCancel(running_);
}

// A server runs every statement of a batch; the module's queries are one statement each. (The demo loader
// writes function bodies, whose semicolons lie inside dollar quotes, on its own read-write connection.)
void OdbcConnection::requireOneStatement(std::string_view sql) const {
    // Only read-only connections are held to one statement per text.
    if (!readWrite_ && hasSecondStatement(sql))
        throw DbError(kErrProvider, kOdbcSource, "Only one statement may be run at a time.");
}

std::unique_ptr<Statement> OdbcConnection::prepare(std::string_view sql) {
    requireOneStatement(sql);
    // Reconnects first if the connection was marked broken.
    ensureConnected();
    return std::make_unique<OdbcStatement>(*this, sql);
}

std::unique_ptr<Recordset> OdbcConnection::executeNative(std::string_view sql, CursorType cursor,
                                                         const std::vector<Value>& params) {
    requireOneStatement(sql);
    return run(sql, cursor, params);
}

std::unique_ptr<Recordset> OdbcConnection::run(std::string_view sql, CursorType cursor,
                                               const std::vector<Value>& params) {
    ensureConnected();
    auto statement = std::make_unique<OdbcStatement>(*this, sql);
    // params bind the unnamed markers in order; a count that differs throws before anything runs.
    statement->bindPositional(params);
    // The recordset reads the column names at once, and that runs the statement.
    return openStatementRecordset(std::move(statement), cursor, kOdbcSource);
}

void OdbcConnection::callProcedure(const std::string& name, std::vector<Parameter>& params) {
    ensureConnected();
    // The procedure's inputs in order; its outputs come back as the columns of the one row it returns
    // (a function on PostgreSQL; on SQL Server the call passes them as output parameters).
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            throw DbError(kErrProvider, kOdbcSource, "'" + name + "' is not a procedure name.");
    // Inputs become "?" markers in order. Each output is declared as an nvarchar(4000) variable
    // and named in the SQL exactly as the parameter's name is written.
    std::vector<Value> inputs;
    std::string marks, declarations, outputs;
    for (const auto& p : params) {
        if (p.direction == ParameterDirection::Output) {
            outputs += std::string(outputs.empty() ? "" : ", ") + p.name;
            declarations += "declare " + p.name + " nvarchar(4000); ";
            continue;
        }
        inputs.push_back(p.value);
        marks += std::string(marks.empty() ? "" : ", ") + "?";
    }
    std::string sql;
    if (dialect_->kind() == DialectKind::SqlServer) {
        std::string args = marks;
        for (const auto& p : params)
            if (p.direction == ParameterDirection::Output)
                args += std::string(args.empty() ? "" : ", ") + p.name + " output";
        // With inputs a, b and output @o, the text is "declare @o nvarchar(4000); exec name ?, ?,
        // @o output; select @o"; without outputs the select returns 0.
        sql = declarations + "exec " + name + " " + args + "; select " + (outputs.empty() ? "0" : outputs);
    } else {
        // On PostgreSQL the function's result row carries the outputs, as in "select * from
        // name(?, ?)".
        sql = "select * from " + name + "(" + marks + ")";
    }
    auto rs = run(sql, CursorType::ForwardOnly, inputs);
    // Each parameter that is not an input takes the next result column in parameter order; a
    // missing row or column leaves it Null.
    int column = 0;
    for (auto& p : params) {
        if (p.direction == ParameterDirection::Input) continue;
        if (rs->eof() || column >= rs->fieldCount()) {
            p.value = Value();
        } else {
            p.value = rs->field(column);
        }
        ++column;
    }
}

}  // namespace hq::db
