/*
 * Turns the tab-separated source text of one configuration table into the bytes that the table's
 * record constructors read. A single reader object does the work in stages: it checks the
 * encoding, splits the text into a header and typed rows, checks the rows against the rules of
 * their table, then writes them out. The header may name the fields in any order, because cells
 * are stored by field index and so always leave in record order. The first problem met ends the
 * run with an error naming the source and a line, so no partial table is returned.
 */
#include "Gen/TableSource.h"

#include "Gen/ByteBuf.h"
#include "Gen/GlobalConfig.h"
#include "Gen/SerializationError.h"
#include "Gen/TableSourceError.h"

#include "engine/core/Utf8.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <variant>

namespace cfg {

namespace {

// Selects the parser for a cell, and through it which alternative of Value the cell holds; Encode
// later picks the write call from that alternative alone.
enum class FieldType { Int, Bool, String };

struct Field {
    std::string_view name;
    FieldType type;
};

// Fields in declaration order of the records, which is the order of their bytes.
const std::vector<Field>& FieldsOf(TableKind kind)
{
    // The order here must match the record's constructor. Swapping Money and Debt, say, would
    // raise no error, as both are plain integers without a range check, but each would decode as
    // the other.
    static const std::vector<Field> global{
        {"Money", FieldType::Int},          {"Debt", FieldType::Int},
        {"FullHP", FieldType::Int},         {"Reputation", FieldType::Int},
        {"MoneyRate", FieldType::Int},      {"DebtRate", FieldType::Int},
        {"ScoreMult", FieldType::Int},      {"DayMax", FieldType::Int},
        {"CargoNumMax", FieldType::Int},    {"RentStep", FieldType::Int},
        {"CargoPriceMult", FieldType::Int}, {"HospitalPriceMult", FieldType::Int},
        {"IllegalCost", FieldType::Int}};
    static const std::vector<Field> popup{
        {"Id", FieldType::Int}, {"Title", FieldType::String}, {"Content", FieldType::String}};
    static const std::vector<Field> item{
        {"Id", FieldType::Int},       {"Name", FieldType::String}, {"Price", FieldType::Int},
        {"AddPrice", FieldType::Int}, {"IsInit", FieldType::Bool}, {"IsIllegal", FieldType::Bool}};
    switch (kind) {
    case TableKind::Global: return global;
    case TableKind::Popup: return popup;
    case TableKind::Item: break;
    }
    return item;
}

using Value = std::variant<int32_t, bool, std::string>;

struct Row {
    // Kept so that the checks made after parsing can still point at the source line.
    int line = 0;
    std::vector<Value> values; // in field order, whatever the header's order
};

// Strips spaces only; tabs separate cells and are left alone. Text made of spaces alone gives an
// empty view.
std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Gives one cell more than there are tabs, so empty cells count: "7", tab, tab, "x" is three
// cells, and a trailing tab adds an empty last one. The cells are views into the source text.
std::vector<std::string_view> SplitCells(std::string_view line)
{
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
        cells.push_back(line.substr(start, tab - start));
    cells.push_back(line.substr(start));
    return cells;
}

// Serves one Compile call, since the header, columns and rows it gathers are never reset. It
// borrows the text and the name, which must outlive it.
class SourceReader {
public:
    SourceReader(TableKind kind, std::string_view text, const std::string& name)
        : kind(kind), fields(FieldsOf(kind)), text(text), name(name)
    {
    }

    // The order matters: parsing assumes text already checked, and the row checks look up values
    // by field index, which needs complete rows.
    std::vector<uint8_t> Compile()
    {
        CheckUtf8();
        ReadLines();
        CheckRows();
        return Encode();
    }

private:
    [[noreturn]] void Fail(int line, const std::string& reason) const
    {
        throw TableSourceError(name, line, reason);
    }

    void CheckUtf8() const
    {
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t n = engine::Utf8::WellFormedLength(text, i);
            if (n == 0) {
                const auto line = 1 + std::count(text.begin(), text.begin() + i, '\n');
                Fail(static_cast<int>(line), "not valid UTF-8");
            }
            i += n;
        }
    }

    void ReadLines()
    {
        // A leading byte order mark would otherwise stick to the first field name and make it
        // unknown. It holds no newline, so line numbers stay the same.
        if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        int line = 0;
        for (std::size_t start = 0; start <= text.size();) {
            auto end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            ReadLine(++line, text.substr(start, end - start));
            start = end + 1;
        }
        lastLine = line;
        if (headerLine == 0) Fail(lastLine, "no header line");
    }

    void ReadLine(int line, std::string_view content)
    {
        if (content.ends_with('\r')) content.remove_suffix(1);
        // Skipped lines still count in the numbering. A # marks a comment only as the very first
        // character, and a line of tabs alone is not blank but a row of empty cells.
        if (Trim(content).empty() || content.starts_with('#')) return;
        if (headerLine == 0) {
            ReadHeader(line, content);
        } else {
            rows.push_back(ReadRow(line, content));
        }
    }

    // header: the field names, each once, in any order
    void ReadHeader(int line, std::string_view content)
    {
        headerLine = line;
        for (const auto cell : SplitCells(content)) {
            const auto found = std::find_if(fields.begin(), fields.end(),
                                            [&](const Field& f) { return f.name == Trim(cell); });
            if (found == fields.end()) Fail(line, "unknown field '" + std::string(cell) + "'");
            const auto index = static_cast<std::size_t>(found - fields.begin());
            if (std::find(columns.begin(), columns.end(), index) != columns.end())
                Fail(line, "field '" + std::string(found->name) + "' named twice");
            columns.push_back(index);
        }
        // With unknown and repeated names already refused, this makes columns a permutation of the
        // field indices, which ReadRow relies on to fill every value.
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (std::find(columns.begin(), columns.end(), i) == columns.end())
                Fail(line, "header lacks field '" + std::string(fields[i].name) + "'");
    }

    // row: one cell per header column
    Row ReadRow(int line, std::string_view content) const
    {
        const auto cells = SplitCells(content);
        // Names the first column left without a cell: under the header Id, Title, Content, a row
        // of two cells lacks Content.
        if (cells.size() < columns.size())
            Fail(line, "missing field '" + std::string(fields[columns[cells.size()]].name) + "'");
        if (cells.size() > columns.size())
            Fail(line,
                 "more cells than the header's " + std::to_string(columns.size()) + " fields");
        Row row{line, std::vector<Value>(fields.size())};
        // For a popup header Content, Id, Title, columns is 2, 0, 1, so the first cell lands in
        // values[2].
        for (std::size_t c = 0; c < cells.size(); ++c)
            row.values[columns[c]] = ReadValue(line, fields[columns[c]], cells[c]);
        return row;
    }

    Value ReadValue(int line, const Field& field, std::string_view cell) const
    {
        switch (field.type) {
        case FieldType::Int: return ReadInt(line, field, Trim(cell));
        case FieldType::Bool: return ReadBool(line, field, Trim(cell));
        case FieldType::String: break;
        }
        // Text is passed untrimmed, so spaces around it are part of the value.
        return Unescape(line, field, cell);
    }

    int32_t ReadInt(int line, const Field& field, std::string_view cell) const
    {
        int32_t value = 0;
        const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
        const std::string prefix = std::string(field.name) + ": '" + std::string(cell) + "' ";
        // Tested first because an overflowing number also leaves value unset; 2147483648 is
        // reported here.
        if (error == std::errc::result_out_of_range) Fail(line, prefix + "is out of 32-bit range");
        // Parsing stops at the first character that does not fit, so "12x" is caught by the end
        // test. A minus sign is accepted, a plus sign is not.
        if (error != std::errc() || end != cell.data() + cell.size() || cell.empty())
            Fail(line, prefix + "is not an integer");
        return value;
    }

    bool ReadBool(int line, const Field& field, std::string_view cell) const
    {
        for (const std::string_view yes : {"true", "True", "TRUE", "1"})
            if (cell == yes) return true;
        for (const std::string_view no : {"false", "False", "FALSE", "0"})
            if (cell == no) return false;
        Fail(line, std::string(field.name) + ": '" + std::string(cell) +
                       "' is not a boolean (true or false)");
    }

    std::string Unescape(int line, const Field& field, std::string_view cell) const
    {
        std::string out;
        for (std::size_t i = 0; i < cell.size(); ++i) {
            if (cell[i] != '\\') {
                out += cell[i];
                continue;
            }
            // Consumes the character after the backslash, so two backslashes and an n give a
            // backslash and the letter n, not a newline. A backslash ending the cell becomes '\0'
            // here and is refused below.
            const char next = i + 1 < cell.size() ? cell[++i] : '\0';
            if (next == 'n')
                out += '\n';
            else if (next == 't')
                out += '\t';
            else if (next == '\\')
                out += '\\';
            else
                Fail(line, std::string(field.name) + ": unknown escape after '\\'");
        }
        return out;
    }

    // The name must be a field of the current table; otherwise the result is one past the last
    // index.
    std::size_t IndexOf(std::string_view field) const
    {
        const auto found = std::find_if(fields.begin(), fields.end(),
                                        [&](const Field& f) { return f.name == field; });
        return static_cast<std::size_t>(found - fields.begin());
    }

    void CheckRows() const
    {
        if (kind == TableKind::Global) {
            CheckSingleRow();
            return;
        }
        CheckUniqueIds();
        if (kind == TableKind::Item) CheckGoods();
    }

    void CheckSingleRow() const
    {
        if (rows.size() != 1) {
            // With several rows the second is blamed, as the first one alone would have been fine.
            const int line = rows.empty() ? headerLine : rows[1].line;
            Fail(line,
                 "the global table needs exactly one row, found " + std::to_string(rows.size()));
        }
        CheckGlobalRanges();
    }

    // The row is read back as the game reads it, so the bounds of its values have one home.
    void CheckGlobalRanges() const
    {
        ByteBuf buf(Encode());
        // Steps over the row count, which GlobalConfig does not read itself.
        buf.ReadSize();
        try {
            GlobalConfig row(buf);
        } catch (const SerializationError& e) {
            Fail(rows[0].line, e.what());
        }
    }

    // KeyedTable refuses a repeated Id when it loads; finding it here lets the message give both
    // source lines.
    void CheckUniqueIds() const
    {
        std::map<int32_t, int> firstLine;
        for (const Row& row : rows) {
            const int32_t id = std::get<int32_t>(row.values[IndexOf("Id")]);
            const auto [at, added] = firstLine.emplace(id, row.line);
            if (!added)
                Fail(row.line, "duplicate Id " + std::to_string(id) + " (first on line " +
                                   std::to_string(at->second) + ")");
        }
    }

    // A negative band would break the daily price roll, and a catalogue with no good in
    // play leaves the market empty.
    void CheckGoods() const
    {
        bool anyInit = false;
        for (const Row& row : rows) {
            for (const std::string_view field : {"Price", "AddPrice"})
                if (std::get<int32_t>(row.values[IndexOf(field)]) < 0)
                    Fail(row.line, std::string(field) + ": must not be negative");
            anyInit = anyInit || std::get<bool>(row.values[IndexOf("IsInit")]);
        }
        // Also refuses a catalogue without rows, whereas a popup table may be empty.
        if (!anyInit) Fail(headerLine, "no good has IsInit true; the market would be empty");
    }

    // Writes the row count, then each row's values without names or separators. Also used by
    // CheckGlobalRanges before the final call, so it must leave the reader unchanged.
    std::vector<uint8_t> Encode() const
    {
        ByteBuf buf;
        buf.WriteSize(static_cast<int32_t>(rows.size()));
        for (const Row& row : rows) {
            for (const Value& value : row.values) {
                if (const auto* i = std::get_if<int32_t>(&value))
                    buf.WriteInt(*i);
                else if (const auto* b = std::get_if<bool>(&value))
                    buf.WriteBool(*b);
                else
                    buf.WriteString(std::get<std::string>(value));
            }
        }
        return buf.Bytes();
    }

    TableKind kind;
    const std::vector<Field>& fields;
    std::string_view text;
    const std::string& name;
    std::vector<std::size_t> columns; // field index of each header column
    int headerLine = 0;
    int lastLine = 0;
    std::vector<Row> rows;
};

} // namespace

// The reader is a temporary that lives until Compile returns, so its borrowed text and name stay
// valid throughout.
std::vector<uint8_t> TableSource::Compile(TableKind kind, std::string_view text,
                                          const std::string& sourceName)
{
    return SourceReader(kind, text, sourceName).Compile();
}

} // namespace cfg
