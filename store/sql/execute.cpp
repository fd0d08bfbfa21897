/*
 * Runs a parsed SELECT over one table in a single scan. Planning turns field names into columns
 * and gives each column that must be decoded a slot; binding the condition may add more slots, so
 * both must finish before the scan takes the list. The rows then go one of three ways: summed into
 * groups, kept undecoded for a later reader, or copied out as cells row by row. Duplicates are
 * dropped last, from the finished cells.
 */
#include "store/sql/execute.h"

#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "store/jet/error.h"
#include "store/sql/compare.h"

namespace store::sql {

namespace {

using jet::ColumnType;

// A condition with its operands bound: a field's place in the decoded values, or a value.
struct BoundOperand {
    // The value pointer leads into the query or the bound parameters, which must outlive the
    // condition. It is used only while slot is negative.
    int slot = -1;  // >= 0: values[slot]
    const jet::Value* value = nullptr;
    const jet::Value& get(std::span<const jet::Value> values) const { return slot >= 0 ? values[slot] : *value; }
};

// The kind decides which members are filled: children for And and Or, left and right for Compare,
// left, low and high for Between.
struct BoundCondition {
    Condition::Kind kind;
    CompareOp op;
    std::vector<BoundCondition> children;
    BoundOperand left, right, low, high;
};

bool holds(CompareOp op, int order) {
    switch (op) {
    case CompareOp::Equal: return order == 0;
    case CompareOp::NotEqual: return order != 0;
    case CompareOp::Less: return order < 0;
    case CompareOp::LessOrEqual: return order <= 0;
    case CompareOp::Greater: return order > 0;
    case CompareOp::GreaterOrEqual: return order >= 0;
    }
    return false;
}

// And and Or stop at the first child that decides, so a kind mismatch in a later child is not
// raised for that row. Without children, And holds and Or does not.
bool evaluate(const BoundCondition& c, std::span<const jet::Value> values) {
    switch (c.kind) {
    case Condition::Kind::And:
        for (const auto& child : c.children) {
            if (!evaluate(child, values)) return false;
        }
        return true;
    case Condition::Kind::Or:
        for (const auto& child : c.children) {
            if (evaluate(child, values)) return true;
        }
        return false;
    case Condition::Kind::Compare: {
        auto order = compareValues(c.left.get(values), c.right.get(values));
        // A Null on either side gives no order and so fails the comparison, NotEqual included.
        return order && holds(c.op, *order);
    }
    case Condition::Kind::Between: {
        const jet::Value& v = c.left.get(values);
        auto low = compareValues(v, c.low.get(values));
        auto high = compareValues(v, c.high.get(values));
        // Both bounds belong to the range, and they are not swapped: between 10 and 5 matches
        // nothing.
        return low && high && *low >= 0 && *high <= 0;
    }
    }
    return false;
}

// A running sum over one field, exact for every kind but Single and Double.
class Sum {
public:
    Sum(ColumnType type, uint8_t scale, std::string field) : type_(type), scale_(scale), field_(std::move(field)) {}

    // Nothing means the kind cannot be summed. plan() checks this before a Sum is made, so value()
    // can dereference the result.
    static std::optional<ColumnType> resultType(ColumnType type) {
        switch (type) {
        case ColumnType::Boolean:
        case ColumnType::Byte:
        case ColumnType::Integer:
        case ColumnType::Long: return ColumnType::Long;
        case ColumnType::Currency: return ColumnType::Currency;
        case ColumnType::Numeric: return ColumnType::Numeric;
        case ColumnType::Single:
        case ColumnType::Double: return ColumnType::Double;
        default: return std::nullopt;
        }
    }

    // Null is passed over without setting any_, so a sum over nothing but Nulls stays Null. True
    // adds -1: three True values sum to -3. Decimals add their unscaled part, which relies on each
    // having the column's scale.
    void add(const jet::Value& v) {
        if (v.isNull()) return;
        any_ = true;
        if (auto b = v.get<bool>()) exact_ += *b ? -1 : 0;
        else if (auto i = v.get<int64_t>()) exact_ += *i;
        else if (auto c = v.get<jet::Currency>()) exact_ += c->units;
        else if (auto d = v.get<jet::Decimal>()) exact_ += d->unscaled;
        else if (auto f = v.get<float>()) approximate_ += *f;
        else if (auto d = v.get<double>()) approximate_ += *d;
        // Checked after every addition, far below the 2^127 where __int128 ends: a 64-bit addend
        // cannot overflow it from here.
        constexpr __int128 limit = static_cast<__int128>(1) << 120;
        if (exact_ > limit || exact_ < -limit) tooLarge();
    }

    // Currency adds as units: 1.5 and 2.25 are 15000 + 22500 = 37500, given back as 3.75.
    jet::Value value() const {
        if (!any_) return {};
        switch (*resultType(type_)) {
        case ColumnType::Double: return jet::Value(approximate_);
        case ColumnType::Numeric: return jet::Value(jet::Decimal{exact_, scale_});
        default: {
            // The total may pass through values beyond 64 bits; only the final one has to fit, and
            // it is refused rather than cut off.
            if (exact_ > std::numeric_limits<int64_t>::max() || exact_ < std::numeric_limits<int64_t>::min()) tooLarge();
            const auto whole = static_cast<int64_t>(exact_);
            if (type_ == ColumnType::Currency) return jet::Value(jet::Currency{whole});
            return jet::Value(whole);
        }
        }
    }

private:
    [[noreturn]] void tooLarge() const {
        throw jet::Error(jet::Error::Kind::Conversion, "the sum of " + field_ + " is too large");
    }

    ColumnType type_;
    uint8_t scale_;
    std::string field_;
    bool any_ = false;
    __int128 exact_ = 0;
    double approximate_ = 0;
};

// What one output field takes from a decoded row.
struct Output {
    int slot = -1;  // the decoded field shown, or -1 (deferred, or a sum)
    int sum = -1;   // index into the group's sums
};

// fields runs parallel to the outputs, with Null standing in at the places of sums; sums runs
// parallel to sumSources_.
struct Group {
    std::vector<jet::Value> fields;  // the first row's values of the output fields
    std::vector<Sum> sums;
};

class Executor {
public:
    Executor(jet::Database& database, const Query& query, std::span<const jet::Value> parameters,
             const Options& options)
        : query_(query), parameters_(parameters), options_(options) {
        // bind() indexes the parameters without a check of its own, relying on this count.
        if (parameters.size() != query.parameterCount) {
            throw SyntaxError("the query has " + std::to_string(query.parameterCount) +
                                  " ? marks but " + std::to_string(parameters.size()) + " values were bound");
        }
        result_.table = database.findTable(query.table);
        if (!result_.table) throw jet::Error(jet::Error::Kind::NotFound, "there is no table named " + query.table);
        // -1 marks a column that nothing has asked for yet. The table must be found first, since
        // columns() reads it from the result.
        slotOf_.assign(columns().size(), -1);
    }

    Result run() {
        plan();
        if (query_.where) where_ = bind(*query_.where);
        if (aggregate_) scanGroups();
        else if (keeping()) keepRows();
        else scanRows();
        if (query_.distinct) removeDuplicates();
        const size_t width = result_.fields.size();
        // Kept rows have no cells and are counted by their ids. Otherwise 12 cells at a width of 3
        // make 4 rows; the test of width avoids a division by zero.
        result_.rows = keeping() ? result_.rowIds.size() : width ? result_.cells.size() / width : 0;
        result_.updatable = !aggregate_ && !query_.distinct;
        // A grouped or distinct row does not stand for one table row, and after removeDuplicates
        // the ids no longer line up with the cells.
        if (!result_.updatable) result_.rowIds.clear();
        return std::move(result_);
    }

private:
    const std::vector<jet::Column>& columns() const { return result_.table->columns(); }

    size_t resolve(const std::string& field) const {
        if (auto index = result_.table->columnIndex(field)) return *index;
        throw jet::Error(jet::Error::Kind::NotFound,
                         "table " + result_.table->name() + " has no field named " + field);
    }

    // Hands out slots in order of first request. Asking for columns 3, 0 and 3 gives slots 0, 1
    // and 0, with wanted_ holding 3, 0.
    int need(size_t column) {
        if (slotOf_[column] < 0) {
            slotOf_[column] = static_cast<int>(wanted_.size());
            wanted_.push_back(column);
        }
        return slotOf_[column];
    }

    // Falls back to column 0 when every column is a long value.
    size_t firstShortColumn() const {
        for (size_t i = 0; i < columns().size(); ++i) {
            if (!jet::isLongValue(columns()[i].type)) return i;
        }
        return 0;
    }

    void plan() {
        // This must be settled before addField runs, because keeping() depends on it and decides
        // whether a field gets a slot.
        aggregate_ = !query_.groupBy.empty();
        for (const auto& item : query_.items) aggregate_ |= item.kind == SelectItem::Kind::Sum;
        if (query_.star && aggregate_) throw SyntaxError("\"*\" cannot be used with group by");
        // Grouping fields get slots even when the SELECT list does not show them.
        for (const auto& field : query_.groupBy) groupSlots_.push_back(need(resolve(field)));

        if (query_.star) {
            for (size_t c = 0; c < columns().size(); ++c) addField(c, "");
            return;
        }
        // Only sums without an alias use up a number: the first is Expr1000, the next Expr1001.
        size_t expression = 1000;
        for (const auto& item : query_.items) {
            const size_t column = resolve(item.field);
            if (item.kind == SelectItem::Kind::Field) {
                if (aggregate_ && !inGroupBy(column)) {
                    throw SyntaxError("field " + item.field + " is neither inside sum( ) nor listed in group by");
                }
                addField(column, item.alias);
                continue;
            }
            const jet::Column& source = columns()[column];
            auto type = Sum::resultType(source.type);
            if (!type) {
                throw jet::Error(jet::Error::Kind::Conversion, std::string("cannot sum field ") + source.name +
                                                                   " of kind " + jet::typeName(source.type));
            }
            ResultField field;
            field.name = item.alias.empty() ? "Expr" + std::to_string(expression++) : item.alias;
            field.type = *type;
            result_.fields.push_back(field);
            // The size is read before the push below, so it is the index this sum's source is
            // about to get, and the index of its Sum in every group.
            outputs_.push_back({-1, static_cast<int>(sumSources_.size())});
            sumSources_.push_back(column);
            need(column);
        }
    }

    // Compares resolved columns rather than spellings, so two spellings that find the same column
    // match.
    bool inGroupBy(size_t column) const {
        for (const auto& field : query_.groupBy) {
            if (resolve(field) == column) return true;
        }
        return false;
    }

    void addField(size_t column, const std::string& alias) {
        const jet::Column& source = columns()[column];
        ResultField field;
        field.name = alias.empty() ? source.name : alias;
        field.type = source.type;
        field.tableColumn = column;
        // When rows are kept, long values are left for the reader to fetch and other fields to be
        // decoded from the kept rows. Grouped and distinct queries need every value during the
        // scan, so there both flags stay false.
        field.deferred = keeping() && jet::isLongValue(source.type);
        field.kept = keeping() && !field.deferred;
        result_.fields.push_back(field);
        outputs_.push_back({field.lazy() ? -1 : need(column), -1});
    }

    BoundOperand bind(const Operand& operand) {
        BoundOperand out;
        switch (operand.kind) {
        // A field used only in the condition gets its slot here, which is why binding has to come
        // before the scan.
        case Operand::Kind::Field: out.slot = need(resolve(operand.field)); break;
        case Operand::Kind::Literal: out.value = &operand.literal; break;
        case Operand::Kind::Parameter: out.value = &parameters_[operand.parameter]; break;
        }
        return out;
    }

    // Operands that the kind does not use stay unbound, with no slot and a null pointer, and must
    // not be read.
    BoundCondition bind(const Condition& condition) {
        BoundCondition out{condition.kind, condition.op, {}, {}, {}, {}, {}};
        for (const auto& child : condition.children) out.children.push_back(bind(*child));
        if (condition.kind == Condition::Kind::Compare || condition.kind == Condition::Kind::Between) {
            out.left = bind(condition.left);
        }
        if (condition.kind == Condition::Kind::Compare) out.right = bind(condition.right);
        if (condition.kind == Condition::Kind::Between) {
            out.low = bind(condition.low);
            out.high = bind(condition.high);
        }
        return out;
    }

    // Plain rows for a reader that decodes their fields when it reads them.
    bool keeping() const { return options_.keepRows && !aggregate_ && !query_.distinct; }

    bool passes(std::span<const jet::Value> values) const { return !where_ || evaluate(*where_, values); }

    // Rows whose fields are decoded when read: only the condition's fields are decoded now.
    void keepRows() {
        // The final count is known in advance only without a condition; with one, the table's row
        // count could reserve far too much.
        if (!query_.where) result_.rowIds.reserve(result_.table->rowCount());
        result_.keptRows = result_.table->scanKeeping(wanted_, [&](jet::RowId id, std::span<const jet::Value> values) {
            if (!passes(values)) return jet::Table::Visit::Skip;
            // An id is added exactly when Keep is returned, so the ids and the kept rows stay in
            // step.
            result_.rowIds.push_back(id);
            return jet::Table::Visit::Keep;
        });
    }

    void scanRows() {
        // With nothing else to decode, the scan is given one column, preferably not a long value,
        // which would cost more to read.
        if (wanted_.empty()) need(firstShortColumn());
        if (!query_.where) {
            result_.cells.reserve(result_.table->rowCount() * outputs_.size());
            result_.rowIds.reserve(result_.table->rowCount());
        }
        result_.table->scan(wanted_, [&](jet::RowId id, std::span<const jet::Value> values) {
            if (!passes(values)) return true;
            for (const Output& output : outputs_) {
                // Cells lie row after row: with 3 outputs, the row at index 2 starts at cell 6.
                result_.cells.push_back(output.slot >= 0 ? values[output.slot] : jet::Value());
            }
            result_.rowIds.push_back(id);
            return true;
        });
    }

    void scanGroups() {
        std::vector<Group> groups;
        std::unordered_map<std::string, size_t> index;
        // A sum without group by gives one row of Null sums when no row passes; with group by, the
        // same case gives no rows.
        if (query_.groupBy.empty()) groups.push_back(newGroup({}));  // one row, also over no rows
        std::string key;
        result_.table->scan(wanted_, [&](jet::RowId, std::span<const jet::Value> values) {
            if (!passes(values)) return true;
            Group* group = query_.groupBy.empty() ? &groups.front() : nullptr;
            if (!group) {
                key.clear();
                for (int slot : groupSlots_) appendGroupKey(key, values[slot]);
                // The size before the push is the new group's index, so groups come out in the
                // order their first rows were met.
                auto [at, added] = index.try_emplace(key, groups.size());
                if (added) groups.push_back(newGroup(values));
                // Taken after the push, which may move the vector's elements, and used for this
                // row only.
                group = &groups[at->second];
            }
            for (size_t i = 0; i < group->sums.size(); ++i) group->sums[i].add(values[slotOf_[sumSources_[i]]]);
            return true;
        });
        for (const Group& group : groups) {
            for (size_t i = 0; i < outputs_.size(); ++i) {
                result_.cells.push_back(outputs_[i].sum >= 0 ? group.sums[outputs_[i].sum].value() : group.fields[i]);
            }
        }
    }

    Group newGroup(std::span<const jet::Value> values) const {
        Group group;
        for (const Output& output : outputs_) {
            // The group started over no rows has no values to copy. Nothing is lost, as plan()
            // refuses plain fields outside group by.
            group.fields.push_back(output.slot >= 0 && !values.empty() ? values[output.slot] : jet::Value());
        }
        for (size_t column : sumSources_) group.sums.emplace_back(columns()[column].type, columns()[column].scale, columns()[column].name);
        return group;
    }

    // The first of equal rows stays and the order is kept. Keys ignore ASCII letter case, so of
    // "Abc" and a later "abc" only "Abc" remains.
    void removeDuplicates() {
        const size_t width = result_.fields.size();
        std::vector<jet::Value> kept;
        std::unordered_set<std::string> seen;
        for (size_t row = 0; row * width < result_.cells.size(); ++row) {
            std::string key;
            for (size_t i = 0; i < width; ++i) appendGroupKey(key, result_.cells[row * width + i]);
            if (!seen.insert(std::move(key)).second) continue;
            // Moving the cells out is possible because the row's key is already built and no row
            // is visited twice.
            for (size_t i = 0; i < width; ++i) kept.push_back(std::move(result_.cells[row * width + i]));
        }
        result_.cells = std::move(kept);
    }

    const Query& query_;
    std::span<const jet::Value> parameters_;
    Options options_;
    Result result_;
    bool aggregate_ = false;
    // wanted_ lists the columns to decode in slot order, and slotOf_ is its reverse, from column
    // to slot.
    std::vector<size_t> wanted_;
    std::vector<int> slotOf_;
    std::vector<int> groupSlots_;
    std::vector<Output> outputs_;
    std::vector<size_t> sumSources_;
    std::optional<BoundCondition> where_;
};

}  // namespace

// The executor keeps references to the query and the parameters but lives only for this call; the
// result is moved out of it.
Result execute(jet::Database& database, const Query& query, std::span<const jet::Value> parameters,
               const Options& options) {
    return Executor(database, query, parameters, options).run();
}

}  // namespace store::sql
