/*
 * Turns a table spec into a table definition, refusing with an Error what it does not accept
 * before a definition is returned. newTableDef makes one pass over the columns: each is checked,
 * sized by storedLength, then given its place. Two running counters, one for variable columns and
 * one for the next free fixed byte, carry the layout from column to column, so the order of the
 * spec decides the result.
 */
#include "store/jet/create_tables.h"

#include <algorithm>

#include "store/jet/error.h"
#include "store/jet/row_encode.h"
#include "store/jet/text_codec.h"

namespace jet::detail {
namespace {

constexpr size_t kMaxNameChars = 64, kMaxColumns = 255, kMaxTextChars = 255;
// kCompressedUnicode goes into extFlags and the other three into flags, so its sharing 0x01 with
// kFixedFlag causes no clash.
constexpr uint8_t kFixedFlag = 0x01, kUpdatableFlag = 0x02, kSystemColumnFlag = 0x10, kCompressedUnicode = 0x01;

[[noreturn]] void refuse(const std::string& what) { throw Error(Error::Kind::Refused, what); }

// The limit applies to the UTF-16 length, not to the byte count of the std::string.
void checkName(const std::string& name, const std::string& what) {
    const size_t chars = text::utf16Length(name);
    if (chars == 0 || chars > kMaxNameChars) refuse(what + " \"" + name + "\" must have 1 to 64 characters");
}

bool isFixed(ColumnType t) { return fixedSize(t) > 0 || t == ColumnType::Boolean; }

// System tables keep 510-byte binary columns (SIDs); user columns stop at 255 bytes.
uint16_t storedLength(const TableSpec& table, const ColumnSpec& c, uint8_t tableType) {
    const std::string where = "column \"" + c.name + "\" of table \"" + table.name + "\"";
    switch (c.type) {
    case ColumnType::Text:
        if (c.length < 1 || c.length > kMaxTextChars) refuse(where + ": text length must be 1 to 255 characters");
        // Declared characters become stored bytes: Text of 50 is stored as 100, and the longest,
        // 255, as 510.
        return uint16_t(2 * c.length);
    case ColumnType::Binary:
        if (c.length < 1 || c.length > (tableType == kSystemTable ? 2 * kMaxTextChars : kMaxTextChars))
            refuse(where + ": binary length must be 1 to 255 bytes");
        return c.length;
    case ColumnType::Memo:
    case ColumnType::OLE: return 0;
    case ColumnType::Boolean: return 1;
    case ColumnType::Numeric:
        // Scale may equal precision: 10 and 10 passes, 10 and 11 is refused.
        if (c.precision < 1 || c.precision > 28 || c.scale > c.precision)
            refuse(where + ": decimal precision must be 1 to 28 and scale at most the precision");
        return 17;
    default: return uint16_t(fixedSize(c.type));
    }
}

}  // namespace

bool sameName(const std::string& a, const std::string& b) {
    // The four-iterator form makes names of different length unequal. The casts matter because
    // std::tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

TableDef newTableDef(const TableSpec& spec, uint8_t tableType) {
    checkName(spec.name, "table name");
    if (spec.columns.empty() || spec.columns.size() > kMaxColumns)
        refuse("table \"" + spec.name + "\" must have 1 to 255 columns");
    TableDef def;
    def.name = spec.name;
    def.tableType = tableType;
    uint16_t varCount = 0, fixedOffset = 0;
    for (size_t i = 0; i < spec.columns.size(); ++i) {
        const ColumnSpec& c = spec.columns[i];
        checkName(c.name, "column name");
        // Compares with the earlier columns only, so the second of "Name" and "NAME" is the one
        // reported.
        for (size_t j = 0; j < i; ++j)
            if (sameName(spec.columns[j].name, c.name))
                refuse("table \"" + spec.name + "\" has two columns named \"" + c.name + "\"");
        ColumnDef col;
        col.column.name = c.name;
        col.column.type = c.type;
        col.column.length = storedLength(spec, c, tableType);
        col.column.precision = c.type == ColumnType::Numeric ? c.precision : 0;
        col.column.scale = c.type == ColumnType::Numeric ? c.scale : 0;
        col.column.fixedLength = isFixed(c.type);
        col.number = uint16_t(i);
        col.unknown09 = tableType == kSystemTable ? 0 : uint16_t(i);
        // A fixed column's var slot holds the number of variable columns before it.
        col.varIndex = varCount;
        // A fixed system column gets 0x02 | 0x01 | 0x10 = 0x13, a variable user column just 0x02.
        col.flags = uint8_t(kUpdatableFlag | (col.column.fixedLength ? kFixedFlag : 0) |
                            (tableType == kSystemTable ? kSystemColumnFlag : 0));
        if (tableType != kSystemTable && (c.type == ColumnType::Text || c.type == ColumnType::Memo))
            col.extFlags = kCompressedUnicode;
        if (c.type == ColumnType::Boolean) {
            col.fixedOffset = 0;  // its value is the null-mask bit
        } else if (col.column.fixedLength) {
            // For Text, a 4-byte fixed column, Memo, then another fixed column, the fixed offsets
            // are 0 and 4 and the var slots run 0, 1, 1, 2.
            col.fixedOffset = fixedOffset;
            fixedOffset = uint16_t(fixedOffset + fixedSize(c.type));
        } else {
            ++varCount;
        }
        def.columns.push_back(col);
    }
    def.maxCols = uint16_t(def.columns.size());
    def.numVarCols = varCount;
    return def;
}

}  // namespace jet::detail
