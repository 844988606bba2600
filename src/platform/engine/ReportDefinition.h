#pragma once
// A report file as the engine reads it: where the records come from, how they are laid out and totalled.
// The format is described in Reports/README.md.
#include <map>
#include <string>
#include <vector>

namespace hq::engine {

struct SourceTable {
    std::string name;                  // the name formulas use
    std::string table;                 // the table or view in the database (defaults to name)
    std::string join;                  // "" for the first table, else "inner" or "left"
    std::string on;                    // join condition, SQL over the names above
    std::vector<std::string> aliases;  // further names formulas may use for this table
    // A procedure source read as a table under the name above (its ":name" parameters bound from the
    // "@name" parameter fields), for records that need a running figure no view can hold.
    std::string procedure;
};

struct SourceDefinition {
    std::vector<SourceTable> tables;
    std::string procedure;  // a procedure source, referenced as {procedure;1.field}
    std::string sql;        // its SELECT, with :name parameters; empty: read from the procedure folder
    std::vector<std::string> aliases;  // other procedure names formulas may use for the same records
    // A condition every record of the report meets whatever the selection formula says, in SQL over the
    // table names, with ":name" parameters taken from the request's parameter fields (e.g. the login's
    // company, which the formulas do not carry). Empty: none.
    std::string filter;
    std::map<std::string, std::string> parameterTypes;  // "@name" (lower case) -> integer|real|text|date
};

struct ColumnDefinition {
    std::string name;             // how groups and totals refer to the column
    std::string field;            // {table.field}
    std::string caption;          // may show parameter fields: "Value ({DisplayCurrency})"
    int width = 12;               // in characters
    std::string format = "text";  // text|integer|number|date|id (a number that names something)
    std::string align;            // left|right|center; numbers default to right
    bool exchange = false;        // multiplied by the exchange rate parameter, when the request passes one
};

struct GroupDefinition {
    std::string field;
    std::string header = "{value}";      // {value} is the group's value
    std::string footer;                  // empty: no footer line
    std::vector<std::string> subtotals;  // column names summed in the footer
};

struct TotalDefinition {
    std::string column;
    std::string function = "sum";  // sum|count
};

struct SortDefinition {
    std::string field;
    bool descending = false;
};

struct ReportDefinition {
    std::string path;
    std::string title;
    SourceDefinition source;
    std::vector<ColumnDefinition> columns;
    std::vector<GroupDefinition> groups;
    std::vector<TotalDefinition> totals;
    std::vector<SortDefinition> sort;
    std::vector<std::string> headings;
    std::string exchangeRateParameter;  // name of the parameter field holding the rate, e.g. "ExRate"
    int rowsPerPage = 0;                // at most this many lines on a page; 0: as many as the sheet holds

    const ColumnDefinition* column(const std::string& name) const;
};

// Reads a report file. Throws EngineError (kErrBadReportFile) naming the file and the place of the fault.
ReportDefinition parseReportDefinition(const std::string& text, const std::string& path);

}  // namespace hq::engine
