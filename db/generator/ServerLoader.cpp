/*
 * Copies the generated demo into a PostgreSQL database. The demo is first written to a temporary
 * SQLite file, and its tables, indexes and views are read from sqlite_master in creation order.
 * Unless overwrite is set, an existing suite database stops the copy; otherwise existing objects
 * are dropped in reverse order. Tables are recreated through postgresDdl, the suite functions are
 * split by statements() and run, and each table's rows are sent in JSON batches. Indexes and views
 * are built only after all rows are in, and ANALYZE closes the run.
 */
#include "db/generator/ServerLoader.h"

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <stdexcept>
#include <vector>

#include "db/generator/DemoGenerator.h"
#include "db/generator/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ServerLoading.h"

namespace hq::demo {
namespace {

// Rows sent to the server in one statement while loading.
constexpr std::size_t kRowsPerBatch = 20000;

// One sqlite_master row: the object's type, name and creating SQL.
struct SchemaObject {
    std::string type, name, sql;
};

// Splits a script into statements at ";" outside literals, quoted names, comments and $$ bodies.
std::vector<std::string> statements(std::string_view script) {
    std::vector<std::string> out;
    std::string current;
    for (std::size_t i = 0; i < script.size(); ++i) {
        const char c = script[i];
        // A line comment is dropped up to its newline, and a newline is kept so the words around
        // it stay apart.
        if (c == '-' && i + 1 < script.size() && script[i + 1] == '-') {
            const auto end = script.find('\n', i);
            i = end == std::string_view::npos ? script.size() : end;
            current += '\n';
            continue;
        }
        // A quoted literal or name is copied whole up to the next matching quote, so a semicolon
        // inside does not split. An unclosed quote runs to the end of the script.
        if (c == '\'' || c == '"') {
            const auto end = script.find(c, i + 1);
            const auto stop = end == std::string_view::npos ? script.size() : end + 1;
            current.append(script.substr(i, stop - i));
            i = stop - 1;
            continue;
        }
        // A dollar-quoted body is copied to the next $$; only the untagged $$ delimiter is
        // recognised.
        if (c == '$' && i + 1 < script.size() && script[i + 1] == '$') {
            const auto end = script.find("$$", i + 2);
            const auto stop = end == std::string_view::npos ? script.size() : end + 2;
            current.append(script.substr(i, stop - i));
            i = stop - 1;
            continue;
        }
        if (c == ';') {
            // Whitespace-only pieces are dropped, so ";;" yields nothing.
            if (current.find_first_not_of(" \t\r\n") != std::string::npos) out.push_back(current);
            current.clear();
            continue;
        }
        current += c;
    }
    // Text after the last semicolon still counts as a statement.
    if (current.find_first_not_of(" \t\r\n") != std::string::npos) out.push_back(current);
    return out;
}

class TemporaryFile {
  public:
    // The name carries the process id, so runs in separate processes use separate files.
    TemporaryFile()
        : path_(std::filesystem::temp_directory_path() /
                ("hqreports-demo-" + std::to_string(::getpid()) + ".db")) {}
    // Removal errors are swallowed through the error_code, so the destructor does not throw while
    // an error is already leaving writeDemoServer.
    ~TemporaryFile() {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    std::string path() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

void run(db::Connection& c, const std::string& sql) {
    c.executeNative(sql)->eof();
}

}  // namespace

// The order matters: TEXT COLLATE NOCASE must become citext before the remaining COLLATE NOCASE
// clauses are stripped, or the column would become plain text. For example, "Name TEXT COLLATE
// NOCASE" becomes "Name citext" and "Qty REAL" becomes "Qty double precision".
std::string postgresDdl(const std::string& sqliteDdl) {
    using std::regex;
    const auto icase = regex::ECMAScript | regex::icase;
    std::string s = sqliteDdl;
    s = std::regex_replace(s, regex(R"(\bTEXT\s+COLLATE\s+NOCASE\b)", icase), "citext");
    s = std::regex_replace(s, regex(R"(\s+COLLATE\s+NOCASE\b)", icase), "");
    s = std::regex_replace(s, regex(R"(\bREAL\b)", icase), "double precision");
    s = std::regex_replace(s, regex(R"(\)\s*WITHOUT\s+ROWID\s*$)", icase), ")");
    // A Null id in the first branch of a UNION would be taken as text.
    s = std::regex_replace(s, regex(R"(\bNULL AS (\w*ID)\b)", icase), "CAST(NULL AS integer) AS $1");
    // PostgreSQL wants the item's key grouped before it takes the item's other columns as one per group.
    if (std::regex_search(s, regex(R"(JOIN aItem i ON)", icase)))
        s = std::regex_replace(s, regex(R"(GROUP BY d\.(\w+), d\.ItemID\b)", icase),
                               "GROUP BY d.$1, d.ItemID, i.ItemID");
    // The demo is copied whole; keys to other tables are the generator's to keep (its own test checks them).
    s = std::regex_replace(s, regex(R"(\s+REFERENCES\s+\w+\s*(\([^)]*\))?)", icase), "");
    return s;
}

void writeDemoServer(const std::string& target, const std::string& password, int scale, bool overwrite,
                     const std::function<void(const std::string&)>& progress, int years) {
    auto say = [&](const std::string& line) {
        if (progress) progress(line);
    };
    TemporaryFile file;
    say("generating the demo (scale " + std::to_string(scale) + ", " + std::to_string(years) + " years)");
    writeDemoDatabase(file.path(), scale, true, years);
    auto source = db::Connection::openSqlite(file.path());

    db::OpenOptions options;
    options.password = password;
    // Each statement may run for up to two hours.
    options.queryTimeout = std::chrono::hours(2);
    auto server = db::openForLoading(target, options);
    if (server->dialect().kind() != db::DialectKind::PostgreSql)
        throw std::runtime_error("demo-db writes the demo to PostgreSQL only; this server is " +
                                 std::string(server->dialect().name()) + ".");

    std::vector<SchemaObject> objects;
    // The rowid order is creation order, so tables come before the indexes and views built on
    // them.
    for (auto rs =
             source->executeNative("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND "
                                   "name NOT LIKE 'sqlite%' ORDER BY rowid");
         !rs->eof(); rs->moveNext())
        objects.push_back({rs->field(0).toString(), rs->field(1).toString(), rs->field(2).toString()});

    // Looks for aitem in the current schema; unquoted names are stored in lower case there.
    const long existing = static_cast<long>(
        server
            ->scalar(
                "select count(*) from information_schema.tables where table_schema = current_schema() and "
                "table_name = 'aitem'")
            .toInt());
    if (existing > 0 && !overwrite)
        throw std::runtime_error("The database already holds a suite database: --force replaces it.");
    // Reverse order drops views before the tables they read, and CASCADE removes whatever else
    // depends on them.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if (it->type == "view") run(*server, "DROP VIEW IF EXISTS " + it->name + " CASCADE");
        if (it->type == "table") run(*server, "DROP TABLE IF EXISTS " + it->name + " CASCADE");
    }

    say("creating the schema");
    // The citext type must exist before any translated table uses it.
    run(*server, "CREATE EXTENSION IF NOT EXISTS citext");
    for (const auto& o : objects)
        if (o.type == "table") run(*server, postgresDdl(o.sql));
    for (const auto& statement : statements(db::kPostgresFunctionsSql)) run(*server, statement);

    // For this session, commits do not wait for the log to reach disk, which speeds up the many
    // batch inserts.
    run(*server, "SET synchronous_commit = off");
    for (const auto& o : objects) {
        if (o.type != "table") continue;
        // The name is quoted for SQLite; the insert below leaves it unquoted, so PostgreSQL folds
        // it to lower case.
        auto rows = source->executeNative("SELECT * FROM \"" + o.name + "\"");
        const int columns = rows->fieldCount();
        if (columns == 0) continue;
        std::string names;
        std::vector<std::string> keys;
        for (int c = 0; c < columns; ++c) {
            names += (c ? ", " : "") + rows->fieldName(c);
            // Unquoted names are created in lower case, and the rows' keys must match them.
            std::string key = rows->fieldName(c);
            for (char& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            keys.push_back(std::move(key));
        }
        // A batch of rows travels as one JSON text in one parameter, and the server unpacks it into the
        // table's own column types: a few statements a table instead of one per few hundred rows.
        const std::string insert = "INSERT INTO " + o.name + " (" + names + ") SELECT " + names +
                                   " FROM json_populate_recordset(NULL::" + o.name + ", CAST(? AS json))";
        long loaded = 0;
        nlohmann::json batch = nlohmann::json::array();
        auto flush = [&] {
            if (batch.empty()) return;
            try {
                server->executeNative(insert, db::CursorType::ForwardOnly, {db::Value(batch.dump())})->eof();
            } catch (const db::DbError& e) {
                // The description would end with the statement and its rows.
                const auto cut = e.description().find(" [SQL: ");
                throw std::runtime_error(o.name + ": " + e.description().substr(0, cut));
            }
            batch = nlohmann::json::array();
        };
        for (; !rows->eof(); rows->moveNext()) {
            nlohmann::json row = nlohmann::json::object();
            for (int c = 0; c < columns; ++c) {
                const db::Value v = rows->field(c);
                if (v.isNull()) {
                    row[keys[c]] = nullptr;
                } else if (v.isInteger()) {
                    row[keys[c]] = v.toInt();
                } else if (v.isReal()) {
                    row[keys[c]] = v.toDouble();
                } else {
                    row[keys[c]] = v.toString();
                }
            }
            batch.push_back(std::move(row));
            ++loaded;
            // A table of 45000 rows goes out as 20000, 20000 and then 5000 rows in the final
            // flush.
            if (batch.size() == kRowsPerBatch) flush();
        }
        flush();
        say(o.name + ": " + std::to_string(loaded) + " rows");
    }

    say("creating indexes and views");
    // Indexes are built once over the loaded rows, and views are created after the tables they
    // read. A failure names the object.
    for (const auto& o : objects) {
        try {
            if (o.type == "index") run(*server, postgresDdl(o.sql));
            if (o.type == "view") run(*server, postgresDdl(o.sql));
        } catch (const db::DbError& e) {
            throw std::runtime_error(o.type + " " + o.name + ": " + e.description());
        }
    }
    // Refreshes planner statistics for the freshly loaded tables.
    run(*server, "ANALYZE");
    say("done");
}

}  // namespace hq::demo
