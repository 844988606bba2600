#include "platform/engine/RenderedReport.h"

#include <stdexcept>

#include "platform/engine/ValueFormat.h"

namespace hq::engine {
namespace {

// A key that tells Null, numbers and texts apart, for comparing group values and finding subtotals.
std::string keyText(const std::vector<db::Value>& keys, std::size_t upTo) {
    std::string out;
    for (std::size_t i = 0; i <= upTo && i < keys.size(); ++i) {
        const auto& k = keys[i];
        out += k.isNull() ? "n" : (k.isText() ? "t" : "v");
        out += k.isNull() ? "" : k.toString();
        out += '\x1f';
    }
    return out;
}

bool sameGroup(const std::vector<db::Value>& a, const std::vector<db::Value>& b, std::size_t level) {
    return keyText(a, level) == keyText(b, level);
}

std::string replaceValue(const std::string& pattern, const std::string& value) {
    std::string out = pattern;
    for (auto pos = out.find("{value}"); pos != std::string::npos;
         pos = out.find("{value}", pos + value.size()))
        out.replace(pos, 7, value);
    return out;
}

}  // namespace

RenderedReport::RenderedReport(std::shared_ptr<const ReportQuery> query, std::string title, long recordCount)
    : query_(std::move(query)), title_(std::move(title)), recordCount_(recordCount) {}

int RenderedReport::pageCount() const {
    const long perPage = definition().rowsPerPage;
    return recordCount_ == 0 ? 1 : static_cast<int>((recordCount_ + perPage - 1) / perPage);
}

std::vector<std::string> RenderedReport::headings() const {
    std::vector<std::string> out;
    for (const auto& h : definition().headings) out.push_back(expandParameters(h, query_->parameters()));
    return out;
}

std::vector<std::string> RenderedReport::captions() const {
    std::vector<std::string> out;
    for (const auto& c : definition().columns)
        out.push_back(expandParameters(c.caption, query_->parameters()));
    return out;
}

std::vector<RenderedReport::Row> RenderedReport::readRows(long offset, long limit) const {
    auto stmt = query_->rows(offset, limit);
    const std::size_t columns = definition().columns.size();
    std::vector<Row> rows;
    while (stmt->step()) {
        Row row;
        for (std::size_t i = 0; i < columns; ++i) row.values.push_back(stmt->value(static_cast<int>(i)));
        for (std::size_t i = 0; i < definition().groups.size(); ++i)
            row.keys.push_back(stmt->value(static_cast<int>(columns + i)));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> RenderedReport::formatRow(const std::vector<db::Value>& values) const {
    std::vector<std::string> cells;
    for (std::size_t i = 0; i < values.size(); ++i)
        cells.push_back(formatValue(values[i], definition().columns[i].format));
    return cells;
}

const std::vector<db::Value>* RenderedReport::subtotals(std::size_t level, const Row& row) const {
    auto [it, fresh] = subtotals_.try_emplace(level);
    if (fresh) {
        auto stmt = query_->groupTotals(level);
        while (stmt->step()) {
            std::vector<db::Value> keys, sums;
            for (std::size_t i = 0; i <= level; ++i) keys.push_back(stmt->value(static_cast<int>(i)));
            for (int i = static_cast<int>(level) + 1; i < stmt->columnCount(); ++i)
                sums.push_back(stmt->value(i));
            it->second.emplace(keyText(keys, level), std::move(sums));
        }
    }
    const auto found = it->second.find(keyText(row.keys, level));
    return found == it->second.end() ? nullptr : &found->second;
}

ReportLine RenderedReport::footer(std::size_t level, const Row& row) const {
    const auto& group = definition().groups[level];
    ReportLine line{LineKind::GroupFooter, static_cast<int>(level),
                    replaceValue(group.footer, row.keys[level].toString()),
                    std::vector<std::string>(definition().columns.size())};
    if (const auto* sums = subtotals(level, row)) {
        for (std::size_t i = 0; i < group.subtotals.size() && i < sums->size(); ++i) {
            const auto* column = definition().column(group.subtotals[i]);
            const auto index = static_cast<std::size_t>(column - definition().columns.data());
            line.cells[index] = formatValue((*sums)[i], column->format);
        }
    }
    return line;
}

ReportLine RenderedReport::grandTotal() const {
    ReportLine line{LineKind::GrandTotal, 0, "Grand Total",
                    std::vector<std::string>(definition().columns.size())};
    const auto values = query_->totals();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto& total = definition().totals[i];
        const auto* column = definition().column(total.column);
        const auto index = static_cast<std::size_t>(column - definition().columns.data());
        line.cells[index] = formatValue(values[i], total.function == "count" ? "integer" : column->format);
    }
    return line;
}

ReportPage RenderedReport::page(int number) const {
    if (number < 1 || number > pageCount())
        throw std::out_of_range("There is no page " + std::to_string(number) + ".");
    ReportPage page{number, pageCount(), {}};
    const long perPage = definition().rowsPerPage;
    const long first = (number - 1) * perPage;
    // One row before the page and one after tell where groups begin and end.
    const long from = first > 0 ? first - 1 : 0;
    const auto rows = readRows(from, perPage + (first - from) + 1);
    const std::size_t begin = static_cast<std::size_t>(first - from);
    const std::size_t end = std::min(rows.size(), begin + static_cast<std::size_t>(perPage));
    const std::size_t levels = definition().groups.size();
    for (std::size_t r = begin; r < end; ++r) {
        const Row& row = rows[r];
        std::size_t opens = 0;
        if (r > 0) {
            while (opens < levels && sameGroup(rows[r - 1].keys, row.keys, opens)) ++opens;
        }
        for (std::size_t level = opens; level < levels; ++level)
            page.lines.push_back({LineKind::GroupHeader,
                                  static_cast<int>(level),
                                  replaceValue(definition().groups[level].header, row.keys[level].toString()),
                                  {}});
        page.lines.push_back({LineKind::Detail, 0, "", formatRow(row.values)});
        std::size_t stays = levels;
        if (r + 1 < rows.size()) {
            stays = 0;
            while (stays < levels && sameGroup(rows[r + 1].keys, row.keys, stays)) ++stays;
        } else {
            stays = 0;
        }
        for (std::size_t level = levels; level-- > stays;)
            if (!definition().groups[level].footer.empty() || !definition().groups[level].subtotals.empty())
                page.lines.push_back(footer(level, row));
    }
    if (number == pageCount() && !definition().totals.empty()) page.lines.push_back(grandTotal());
    return page;
}

void RenderedReport::forEachRow(const std::function<void(const std::vector<db::Value>&)>& visit) const {
    auto stmt = query_->rows(0, -1);
    const int columns = static_cast<int>(definition().columns.size());
    std::vector<db::Value> values(static_cast<std::size_t>(columns));
    while (stmt->step()) {
        for (int i = 0; i < columns; ++i) values[static_cast<std::size_t>(i)] = stmt->value(i);
        visit(values);
    }
}

}  // namespace hq::engine
