#pragma once
// The Jet SQL subset the program's pages use, parsed into a small tree:
//   select [distinct] * | item {, item} from TABLE [where CONDITION] [group by FIELD {, FIELD}] [;]
//   item:      FIELD [as ALIAS] | sum(FIELD) [as ALIAS]
//   CONDITION: and / or of comparisons (= <> < <= > >=), "x between a and b", parentheses
//   operands:  FIELD, 'text' ('' inside for a quote), #date#, numbers, ? (bound values)
// Keywords in any letter case; names may be Chinese or written in [brackets].
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "store/jet/value.h"

namespace store::sql {

// A text outside the subset. what() names the problem and, for a fault in the text, the
// place (the 1-based character, counting a Chinese character as one).
class SyntaxError : public std::runtime_error {
public:
    explicit SyntaxError(const std::string& message);
    SyntaxError(const std::string& message, std::string_view text, size_t offset);
    size_t offset() const { return offset_; }  // byte offset into the text

private:
    size_t offset_ = 0;
};

struct Operand {
    enum class Kind { Field, Literal, Parameter } kind = Kind::Literal;
    std::string field;      // Field
    jet::Value literal;     // Literal
    size_t parameter = 0;   // Parameter: 0-based index of the ?
};

enum class CompareOp { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

struct Condition {
    enum class Kind { And, Or, Compare, Between } kind = Kind::Compare;
    std::vector<std::unique_ptr<Condition>> children;  // And, Or
    CompareOp op = CompareOp::Equal;                    // Compare
    Operand left, right;                                // Compare: left op right
    Operand low, high;                                  // Between: left between low and high
};

struct SelectItem {
    enum class Kind { Field, Sum } kind = Kind::Field;
    std::string field;
    std::string alias;  // empty when none
};

struct Query {
    bool distinct = false;
    bool star = false;
    std::vector<SelectItem> items;  // empty when star
    std::string table;
    std::unique_ptr<Condition> where;
    std::vector<std::string> groupBy;
    size_t parameterCount = 0;
};

// Parses one SELECT text; throws SyntaxError.
Query parse(std::string_view text);

// True when a record source is a SELECT text rather than a table name.
bool isSelectText(std::string_view source);

// select * from the named table.
Query wholeTable(std::string_view table);

}  // namespace store::sql
