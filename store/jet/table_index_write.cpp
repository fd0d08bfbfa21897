// Keeping a table's indexes right as rows come and go: supported while each index fits on
// its root leaf page; other writes to indexed tables are refused before anything changes.
#include <algorithm>
#include <cstring>

#include "store/jet/bytes.h"
#include "store/jet/data_page.h"
#include "store/jet/database_impl.h"
#include "store/jet/error.h"
#include "store/jet/index_key.h"

namespace jet::detail {
namespace {

// Index changes are made in two steps. planIndexes reads each index's root leaf, applies the row's
// old and new values to a copy of its entries, and throws if a key or size rule is broken, with no
// page written. writeIndexes then fills in the new row's place and rebuilds the root pages from
// those copies. A plan holds the full contents of a page, so it must be written before anything
// else changes that index.
constexpr uint8_t kLeafPage = 0x04;
constexpr uint8_t kUniqueIndex = 0x01, kIgnoreNulls = 0x02, kRequiredIndex = 0x08;
constexpr uint8_t kPrimaryKey = 0x01;
constexpr size_t kBitmapStart = 0x1B;

}  // namespace

// Bit b of the bitmap, lowest bit first in each byte, marks an entry that ends b bytes into the
// entry area. The first entry is stored whole; later ones leave out the prefix they share with it.
// With bits 9 and 14 set and a prefix of 2, the first entry is 9 bytes, and the second is 2 bytes
// of the first plus 5 of its own. The last 4 bytes of each are the row's place, which leaves keys
// of 5 and 3 bytes.
std::vector<IndexEntry> readLeafEntries(const uint8_t* page, uint32_t pageNumber) {
    const size_t prefix = get16(page + 0x18);
    std::vector<IndexEntry> entries;
    Bytes first;
    size_t start = kIndexEntriesStart;
    for (size_t b = 1; kIndexEntriesStart + b <= kPageSize && kBitmapStart + b / 8 < kIndexEntriesStart; ++b) {
        if (!(page[kBitmapStart + b / 8] & (1 << (b % 8)))) continue;
        size_t end = kIndexEntriesStart + b;
        Bytes full;
        if (entries.empty()) {
            full.assign(page + start, page + end);
            first = full;
        } else {
            if (prefix > first.size())
                throw Error(Error::Kind::Corrupt, "index page " + std::to_string(pageNumber) + " has a bad prefix length");
            full.assign(first.begin(), first.begin() + long(prefix));
            full.insert(full.end(), page + start, page + end);
        }
        if (full.size() < 4) throw Error(Error::Kind::Corrupt, "index page " + std::to_string(pageNumber) + " has a short entry");
        IndexEntry e;
        size_t n = full.size();
        e.key.assign(full.begin(), full.end() - 4);
        // The page number is three bytes, high byte first: 00 01 2C, then 05, is page 300, row 5.
        e.page = (uint32_t(full[n - 4]) << 16) | (uint32_t(full[n - 3]) << 8) | full[n - 2];
        e.row = full[n - 1];
        entries.push_back(std::move(e));
        start = end;
    }
    return entries;
}

// A root that is not a leaf has pages below it, which the rewriting of a single page cannot keep
// right.
const uint8_t* TableImpl::indexRoot(const RealIndexDef& index) const {
    const uint8_t* root = db_.pager().read(index.rootPage);
    if (root[0] != kLeafPage || pageOwner(root) != tdefPage_)
        throw Error(Error::Kind::Refused, "table \"" + name_ + "\" has an index of more than one page, which this "
                                          "engine does not maintain; writes to it are refused");
    return root;
}

// An insert gives only newValues, a delete only oldValues, an update both. Each vector needs a
// value for every column of the definition. id matters only when oldValues is given.
std::vector<TableImpl::IndexPlan> TableImpl::planIndexes(const std::vector<Value>* oldValues, RowId id,
                                                         const std::vector<Value>* newValues) const {
    const TableDef& def = state().def;
    std::vector<IndexPlan> plans;
    for (size_t i = 0; i < def.realIndexes.size(); ++i) {
        const RealIndexDef& ri = def.realIndexes[i];
        // The primary-key mark is on the logical index, while the unique and required flags are on
        // the real one, so both are consulted.
        bool primary = std::any_of(def.indexes.begin(), def.indexes.end(), [&](const LogicalIndexDef& li) {
            return li.realIndex == i && li.type == kPrimaryKey;
        });
        // Runs before the test for an unchanged key, so an index of several pages blocks even an
        // update that leaves its key alone.
        const uint8_t* root = indexRoot(ri);
        // How many key columns of a row are empty (the first one's name in `column`).
        auto nullsIn = [&](const std::vector<Value>& values, std::string* column) {
            size_t keys = 0, nulls = 0;
            for (const auto& k : ri.keys) {
                if (k.number == 0xFFFF) continue;
                ++keys;
                for (size_t c = 0; c < def.columns.size(); ++c)
                    if (def.columns[c].number == k.number && values[c].isNull() &&
                        def.columns[c].column.type != ColumnType::Boolean) {
                        if (column && nulls == 0) *column = def.columns[c].column.name;
                        ++nulls;
                    }
            }
            return std::pair{nulls, keys};
        };
        auto nullIn = [&](const std::vector<Value>& values, std::string* column) { return nullsIn(values, column).first > 0; };
        // An index that ignores nulls leaves out a row only when every key column is empty.
        auto stored = [&](const std::vector<Value>& values) {
            auto [nulls, keys] = nullsIn(values, nullptr);
            // With two key columns and the flag set, a row with one empty is still stored (1 of
            // 2), and a row with both empty is not.
            return !((ri.flags & kIgnoreNulls) && nulls == keys);
        };

        IndexPlan plan;
        // Unchanged indexes get no plan, so a plan's position in the result does not tell which
        // index it is for.
        plan.index = i;
        plan.entries = readLeafEntries(root, ri.rootPage);
        std::optional<Bytes> oldKey, newKey;
        if (oldValues && stored(*oldValues)) oldKey = indexKey(def, ri, *oldValues);
        if (newValues && stored(*newValues)) newKey = indexKey(def, ri, *newValues);
        // Also true when neither row is stored in this index.
        if (oldValues && newValues && oldKey == newKey) continue;  // this index does not change
        if (oldKey) {
            // Rows may share a key, so the place must match as well.
            auto it = std::find_if(plan.entries.begin(), plan.entries.end(), [&](const IndexEntry& e) {
                return e.key == *oldKey && e.page == id.page && e.row == id.row;
            });
            if (it == plan.entries.end())
                throw Error(Error::Kind::Corrupt, "an index of table \"" + name_ + "\" lacks the entry of a row");
            plan.entries.erase(it);
        }
        if (newKey) {
            std::string column;
            if ((primary || (ri.flags & kRequiredIndex)) && nullIn(*newValues, &column))
                throw Error(Error::Kind::Conversion, "column \"" + column + "\" is part of a required key and may not be empty");
            bool taken = std::any_of(plan.entries.begin(), plan.entries.end(), [&](const IndexEntry& e) { return e.key == *newKey; });
            // A key with an empty column is exempt: a unique index that is not primary may hold
            // the same partly empty key twice.
            if (taken && (primary || (ri.flags & kUniqueIndex)) && !nullIn(*newValues, nullptr))
                throw Error(Error::Kind::Conversion, "table \"" + name_ + "\" already has a row with this key");
            plan.newKey = !taken;
            IndexEntry e;
            e.key = *newKey;
            // An updated row keeps its id. The entry goes at the end, out of key order, and
            // nothing in these two steps sorts the list before buildLeafPage gets it.
            e.page = oldValues ? id.page : 0;  // 0: the new row, placed later
            e.row = uint8_t(oldValues ? id.row : 0);
            plan.entries.push_back(std::move(e));
        }
        // Measured after the old entry is gone, so an update on a full page can pass where an
        // insert would not.
        size_t bytes = 0;
        for (const auto& e : plan.entries) bytes += leafEntrySize(e);
        if (bytes > kMaxIndexEntryBytes)
            throw Error(Error::Kind::Refused, "an index of table \"" + name_ + "\" would need a second page, which this "
                                              "engine does not do; the write is refused");
        plans.push_back(std::move(plan));
    }
    return plans;
}

// For an insert the row must already be on its page, since placed replaces the 0 marks; other
// entries keep their place.
void TableImpl::writeIndexes(std::vector<IndexPlan>& plans, RowId placed) {
    State& st = state();
    for (IndexPlan& plan : plans) {
        RealIndexDef& ri = st.def.realIndexes[plan.index];
        for (IndexEntry& e : plan.entries)
            if (e.page == 0) {
                e.page = placed.page;
                e.row = uint8_t(placed.row);
            }
        const uint8_t* old = db_.pager().read(ri.rootPage);
        // Built in a separate buffer, because two fields of the old page are carried over into the
        // new one.
        Bytes page = buildLeafPage(tdefPage_, plan.entries, get32(old + 0x0C), get32(old + 0x10));
        std::memcpy(db_.pager().write(ri.rootPage), page.data(), kPageSize);
        // The count rises only for a key no remaining entry had. It changes in the loaded
        // definition, and tdefDirty records that.
        if (plan.newKey) {
            ri.uniqueEntryCount++;
            writeState().tdefDirty = true;
        }
    }
}

}  // namespace jet::detail
