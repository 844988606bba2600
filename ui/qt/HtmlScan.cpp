/*
 * Reads report page HTML with a small, forgiving tokenizer that splits the page into text,
 * open-tag and close-tag tokens, decoding entities on the way and dropping comments, declarations,
 * scripts and styles. The three public scans each tokenize the page again and walk the tokens.
 * groupMarks collects the text inside marked elements, tableRows keeps a row and cell cursor as it
 * passes tr, td and th tags, and plainText joins all the text. All three turn whitespace runs into
 * single blanks and treat block tags as word breaks.
 */
#include "qt/HtmlScan.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace hq::ui::html {
namespace {

// Text tokens use only `text`; open tokens carry `name` and `attrs`, and close tokens only `name`.
struct Token {
    enum Kind { Text, Open, Close } kind = Text;
    std::string name;  // lower case tag name
    std::map<std::string, std::string> attrs;
    std::string text;
};

// Each byte goes through unsigned char, because std::tolower is undefined for negative char
// values.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Encodes one code point as one to four UTF-8 bytes. For example, 0xE9 becomes 0xC3 0xA9: 0xC0 |
// (233 >> 6) and then 0x80 | (233 & 0x3F).
void appendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string decode(std::string_view s) {
    static const std::map<std::string, std::string, std::less<>> named = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // An entity is only considered when a ';' follows within ten characters; any other '&' is
        // copied as it stands.
        const std::size_t semi = s[i] == '&' ? s.find(';', i) : std::string_view::npos;
        if (semi == std::string_view::npos || semi - i > 10) {
            out += s[i];
            continue;
        }
        const std::string_view ent = s.substr(i + 1, semi - i - 1);
        // Numeric references may be decimal or 'x'-prefixed hex. For example, "&#x41;" parses "41"
        // in base 16 as 65, which appends "A". If there are no digits, std::stoul throws and the
        // reference is kept literally.
        if (!ent.empty() && ent[0] == '#') {
            const bool hex = ent.size() > 1 && (ent[1] == 'x' || ent[1] == 'X');
            try {
                appendUtf8(out, std::stoul(std::string(ent.substr(hex ? 2 : 1)), nullptr, hex ? 16 : 10));
            } catch (...) {
                out += s.substr(i, semi - i + 1);
            }
        } else if (auto it = named.find(ent); it != named.end()) {
            out += it->second;
        } else {
            out += s.substr(i, semi - i + 1);
        }
        // The loop resumes after the ';', so the whole entity is consumed.
        i = semi;
    }
    return out;
}

// Names are lower-cased. Values may be quoted (up to the matching quote, or the end if unclosed)
// or unquoted (up to whitespace, so "a/b" stays whole). A name without '=' gets an empty value,
// and a repeated name keeps its last value.
void parseAttrs(std::string_view s, Token& t) {
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (std::isspace(static_cast<unsigned char>(s[i])) || s[i] == '/')) ++i;
        const std::size_t nameStart = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])) && s[i] != '=' && s[i] != '/') ++i;
        // A character that cannot start a name, such as a stray '=', ends the scan, and the rest
        // of the tag is ignored.
        if (i == nameStart) break;
        std::string name = lower(s.substr(nameStart, i - nameStart));
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        std::string value;
        if (i < s.size() && s[i] == '=') {
            ++i;
            while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
            if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
                const char q = s[i++];
                const std::size_t end = std::min(s.find(q, i), s.size());
                value = decode(s.substr(i, end - i));
                i = end + 1;
            } else {
                const std::size_t start = i;
                while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
                value = decode(s.substr(start, i - start));
            }
        }
        t.attrs[name] = value;
    }
}

// Text runs up to the next '<' become decoded Text tokens. A '<' with no later '>' ends the scan,
// and the rest of the page is lost.
std::vector<Token> tokenize(std::string_view h) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < h.size()) {
        const std::size_t lt = h.find('<', i);
        if (lt != i) {
            const std::size_t end = lt == std::string_view::npos ? h.size() : lt;
            out.push_back({Token::Text, {}, {}, decode(h.substr(i, end - i))});
            i = end;
            continue;
        }
        if (h.compare(i, 4, "<!--") == 0) {
            const std::size_t end = h.find("-->", i + 4);
            i = end == std::string_view::npos ? h.size() : end + 3;
            continue;
        }
        const std::size_t gt = h.find('>', i);
        if (gt == std::string_view::npos) break;
        std::string_view inner = h.substr(i + 1, gt - i - 1);
        i = gt + 1;
        // Empty tags, '<!' declarations and '<?' instructions produce no token.
        if (inner.empty() || inner[0] == '!' || inner[0] == '?') continue;
        Token t;
        t.kind = inner[0] == '/' ? Token::Close : Token::Open;
        if (t.kind == Token::Close) inner.remove_prefix(1);
        std::size_t n = 0;
        while (n < inner.size() && !std::isspace(static_cast<unsigned char>(inner[n])) && inner[n] != '/') ++n;
        t.name = lower(inner.substr(0, n));
        if (t.kind == Token::Open) parseAttrs(inner.substr(n), t);
        // Script and style bodies are not page text.
        if (t.kind == Token::Open && (t.name == "script" || t.name == "style")) {
            // The closing tag is searched case-insensitively. If it is missing, everything to the
            // end of the page is skipped.
            const std::size_t end = lower(h.substr(i)).find("</" + t.name);
            const std::size_t gt2 = end == std::string::npos ? end : h.find('>', i + end);
            i = gt2 == std::string_view::npos ? h.size() : gt2 + 1;
            continue;
        }
        out.push_back(std::move(t));
    }
    return out;
}

// Splits the class attribute on whitespace and compares each lower-cased word in full, so `cls`
// must be given in lower case, and "group-headers" does not match "group-header".
bool hasClass(const Token& t, std::string_view cls) {
    auto it = t.attrs.find("class");
    if (it == t.attrs.end()) return false;
    const std::string& list = it->second;
    std::size_t i = 0;
    while (i < list.size()) {
        while (i < list.size() && std::isspace(static_cast<unsigned char>(list[i]))) ++i;
        std::size_t end = i;
        while (end < list.size() && !std::isspace(static_cast<unsigned char>(list[end]))) ++end;
        if (end > i && lower(std::string_view(list).substr(i, end - i)) == cls) return true;
        i = end;
    }
    return false;
}

// Each whitespace character becomes a blank, but no blank starts the string or follows another.
// For example, appending "  b\n" to "a" gives "a b ". Callers remove the trailing blank with
// trimmed.
void appendText(std::string& out, const std::string& text) {
    for (char c : text) {
        const bool blank = std::isspace(static_cast<unsigned char>(c));
        if (blank && (out.empty() || out.back() == ' ')) continue;
        out += blank ? ' ' : c;
    }
}

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Tags that separate words when their text is joined, so "<td>a</td><td>b</td>" reads "a b" and
// not "ab".
bool isBlockBreak(const std::string& name) {
    return name == "br" || name == "p" || name == "div" || name == "tr" || name == "td" || name == "th" ||
           name == "li" || name == "h1" || name == "h2" || name == "h3" || name == "section";
}

}  // namespace

std::vector<GroupMark> groupMarks(std::string_view page) {
    const auto tokens = tokenize(page);
    std::vector<GroupMark> marks;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind != Token::Open || !(hasClass(t, "group-header") || hasClass(t, "group"))) continue;
        GroupMark mark;
        if (auto lv = t.attrs.find("data-level"); lv != t.attrs.end()) {
            try {
                // Negative levels become 0; a value that is not a number leaves 0; "2x" gives 2.
                mark.level = std::max(0, std::stoi(lv->second));
            } catch (...) {
            }
        }
        int depth = 1;
        std::size_t j = i + 1;
        // Only tags with the marker's own name change the depth, so nested elements of the same
        // tag are counted through to the marker's matching close. An unclosed marker runs to the
        // end of the page.
        for (; j < tokens.size() && depth > 0; ++j) {
            const Token& u = tokens[j];
            if (u.kind == Token::Text) appendText(mark.caption, u.text);
            else if (u.name == t.name) depth += u.kind == Token::Open ? 1 : -1;
            else if (isBlockBreak(u.name)) appendText(mark.caption, " ");
        }
        mark.caption = trimmed(mark.caption);
        if (!mark.caption.empty()) marks.push_back(std::move(mark));
        // Scanning continues after the marker's close, so markers nested inside it are not
        // reported on their own. For example, <div class="group-header"
        // data-level="1">Region<br>North</div> gives "Region North" at level 1.
        i = j - 1;
    }
    return marks;
}

// Text counts only inside an open cell. Cells outside a tr are ignored, and closing a table ends
// both the row and the cell.
std::vector<Row> tableRows(std::string_view page) {
    std::vector<Row> rows;
    Row* row = nullptr;
    std::string* cell = nullptr;
    for (const Token& t : tokenize(page)) {
        if (t.kind == Token::Text) {
            if (cell) appendText(*cell, t.text);
        } else if (t.name == "tr") {
            cell = nullptr;
            if (t.kind == Token::Open) {
                rows.emplace_back();
                row = &rows.back();
                row->detail = hasClass(t, "detail");
            } else {
                row = nullptr;
            }
        } else if ((t.name == "td" || t.name == "th") && row) {
            if (t.kind == Token::Open) {
                // A row is a heading only while all of its cells are th. For
                // <tr><th>A</th><td>B</td></tr>, heading is true after A and false after B.
                if (row->cells.empty()) row->heading = t.name == "th";
                row->heading = row->heading && t.name == "th";
                row->cells.emplace_back();
                cell = &row->cells.back();
            } else {
                cell = nullptr;
            }
        } else if (t.name == "table" && t.kind == Token::Close) {
            row = nullptr;
            cell = nullptr;
        } else if (t.name == "br" && cell) {
            appendText(*cell, " ");
        }
    }
    for (Row& r : rows)
        for (std::string& c : r.cells) c = trimmed(std::move(c));
    return rows;
}

// Every Text token is kept, and block tags are turned into word breaks.
std::string plainText(std::string_view page) {
    std::string out;
    for (const Token& t : tokenize(page)) {
        if (t.kind == Token::Text) appendText(out, t.text);
        else if (isBlockBreak(t.name)) appendText(out, " ");
    }
    return trimmed(out);
}

}  // namespace hq::ui::html
