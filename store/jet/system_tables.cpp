/*
 * Describes the four system tables of a new file and the rows that they start with. The *TableDef
 * functions build definitions whose usage maps all lie on one shared page, so each map row number
 * may be used only once across them. The catalog and access lists give the objects and rights as
 * plain structs, and catalogRowValues and aceRowValues turn those into column values. User tables
 * get their catalog object and rights here too, the rights being derived from the system list.
 */
#include "store/jet/system_tables.h"

#include "store/jet/create_tables.h"

namespace jet::detail {
namespace {

// Owner and rights SIDs of a file made by the Jet engine.
const Bytes kSystemOwner = {0x65, 0x89}, kAdminUser = {0x64, 0x8B}, kAdminsGroup = {0x65, 0x8B},
            kCreator = {0x65, 0x8E};
constexpr int32_t kCreatorRights = 983294;
constexpr int32_t kRelationshipsContainerId = 0x0F000003;
constexpr int16_t kContainerType = 3, kDatabaseType = 2;

constexpr uint8_t kSidColumnFlags = 0x32;
constexpr uint8_t kIndexAlways = 0x80, kIndexUnique = 0x01, kIndexIgnoreNulls = 0x02, kIndexRequired = 0x08;
constexpr uint8_t kNotForeignKeyCascade = 0x04;  // what Jet stores in the cascade bytes of plain indexes
constexpr uint8_t kPrimaryKey = 0x01;

RowPointer onMapsPage(uint8_t row) { return {kSystemMapsPage, row}; }

// Takes two rows of the maps page, ownedMapRow for the owned pages and the next one for the free
// pages. With 18 the maps are rows 18 and 19, so the caller's next unused row is 20.
TableDef systemDef(const std::string& name, std::vector<ColumnSpec> columns, uint8_t ownedMapRow) {
    TableDef def = newTableDef(TableSpec{name, std::move(columns)}, kSystemTable);
    def.ownedPages = onMapsPage(ownedMapRow);
    def.freeSpacePages = onMapsPage(uint8_t(ownedMapRow + 1));
    return def;
}

// The order of calls matters: addLogical refers to a real index by its position in realIndexes, so
// the first call for a table makes index 0. The columns are key columns in order of significance.
void addIndex(TableDef& def, std::vector<uint16_t> columns, uint8_t flags, uint8_t mapRow, uint32_t root) {
    RealIndexDef r;
    for (size_t i = 0; i < columns.size(); ++i) r.keys[i] = {columns[i], 0x01};
    r.usageMap = onMapsPage(mapRow);
    r.rootPage = root;
    r.flags = uint8_t(kIndexAlways | flags);
    def.realIndexes.push_back(r);
}

// Logical indexes in name order, numbered like their real index.
void addLogical(TableDef& def, const std::string& name, uint32_t real, uint8_t type) {
    LogicalIndexDef l;
    l.name = name;
    l.number = real;
    l.realIndex = real;
    l.cascadeUpdates = l.cascadeDeletes = kNotForeignKeyCascade;
    l.type = type;
    def.indexes.push_back(l);
}

// Matches by exact name; when no column has it, the definition is left as it was without an error.
void setFlags(TableDef& def, const std::string& column, uint8_t flags) {
    for (ColumnDef& c : def.columns)
        if (c.column.name == column) c.flags = flags;
}

// Two maps (owned, free) per long-value column, in column order from the given row.
void setLongValueMaps(TableDef& def, uint8_t firstRow) {
    for (ColumnDef& c : def.columns) {
        // Rows are used up only by long-value columns, so adding a Memo or OLE column to a table
        // shifts the rows of those after it and needs two more before the next number in use.
        if (c.column.type != ColumnType::Memo && c.column.type != ColumnType::OLE) continue;
        c.lvOwnedMap = onMapsPage(firstRow++);
        c.lvFreeMap = onMapsPage(firstRow++);
    }
}

}  // namespace

// Uses map rows 0 to 17: 0 and 1 for the table, 2 to 15 for its seven long-value columns, 16 and
// 17 for the indexes. The column order must agree with the kObj constants, by which
// catalogRowValues fills a row.
TableDef catalogTableDef() {
    using T = ColumnType;
    TableDef def = systemDef("MSysObjects",
                             {{"Id", T::Long},           {"ParentId", T::Long},     {"Name", T::Text, 255},
                              {"Type", T::Integer},      {"DateCreate", T::DateTime}, {"DateUpdate", T::DateTime},
                              {"Owner", T::Binary, 510}, {"Flags", T::Long},        {"Database", T::Memo},
                              {"Connect", T::Memo},      {"ForeignName", T::Text, 255}, {"RmtInfoShort", T::Binary, 510},
                              {"RmtInfoLong", T::OLE},   {"Lv", T::OLE},            {"LvProp", T::OLE},
                              {"LvModule", T::OLE},      {"LvExtra", T::OLE}},
                             0);
    setFlags(def, "Owner", kSidColumnFlags);
    setLongValueMaps(def, 2);
    addIndex(def, {kObjParentId, kObjName}, kIndexUnique, 16, kCatalogNameIndexRoot);
    addIndex(def, {kObjId}, kIndexUnique, 17, kCatalogIdIndexRoot);
    // Name order differs from creation order here: "Id" is listed first but points to real index
    // 1, the second one added above.
    addLogical(def, "Id", 1, kPrimaryKey);
    addLogical(def, "ParentIdName", 0, 0);
    return def;
}

// Uses map rows 18 to 20. The column order is also the order of the values that aceRowValues
// returns.
TableDef acesTableDef() {
    using T = ColumnType;
    TableDef def = systemDef("MSysACEs",
                             {{"ObjectId", T::Long}, {"SID", T::Binary, 510}, {"ACM", T::Long}, {"FInheritable", T::Boolean}},
                             18);
    setFlags(def, "SID", kSidColumnFlags);
    addIndex(def, {kAceObjectId}, kIndexRequired, 20, kAcesIndexRoot);
    addLogical(def, "ObjectId", 0, 0);
    return def;
}

// Uses map rows 21 to 25: two for the table, 23 and 24 for Expression, its only long-value column,
// and 25 for the index.
TableDef queriesTableDef() {
    using T = ColumnType;
    TableDef def = systemDef("MSysQueries",
                             {{"ObjectId", T::Long}, {"Attribute", T::Byte}, {"Order", T::Binary, 510},
                              {"Name1", T::Text, 255}, {"Name2", T::Text, 255}, {"Expression", T::Memo},
                              {"Flag", T::Integer}, {"LvExtra", T::Long}},
                             21);
    setLongValueMaps(def, 23);
    // The key is ObjectId, Attribute and Order together, so an object can have many rows as long
    // as the other two differ.
    addIndex(def, {0, 1, 2}, kIndexUnique, 25, kQueriesIndexRoot);
    addLogical(def, "ObjectIdAttribute", 0, kPrimaryKey);
    return def;
}

// Uses map rows 26 to 30, the last three for one single-column index each.
TableDef relationshipsTableDef() {
    using T = ColumnType;
    TableDef def = systemDef("MSysRelationships",
                             {{"szRelationship", T::Text, 255}, {"grbit", T::Long}, {"ccolumn", T::Long},
                              {"icolumn", T::Long}, {"szObject", T::Text, 255}, {"szColumn", T::Text, 255},
                              {"szReferencedObject", T::Text, 255}, {"szReferencedColumn", T::Text, 255}},
                             26);
    // The positions of szRelationship, szObject and szReferencedObject in the list above. They
    // become real indexes 0, 1 and 2, which the addLogical calls below refer to; reordering the
    // columns or this array means changing those numbers too.
    const uint16_t keyColumns[3] = {0, 4, 6};
    for (uint8_t i = 0; i < 3; ++i)
        addIndex(def, {keyColumns[i]}, kIndexIgnoreNulls, uint8_t(28 + i), kRelationshipsIndexRoots[i]);
    addLogical(def, "szObject", 1, 0);
    addLogical(def, "szReferencedObject", 2, 0);
    addLogical(def, "szRelationship", 0, 0);
    return def;
}

// The objects form a tree by parent id: the three containers lie under the top container, MSysDb
// under Databases, and the four tables under Tables. A table's id is the page number of its
// definition, so it has to match where that definition is written.
std::vector<CatalogObject> systemCatalogObjects() {
    const uint32_t sys = kSystemObjectFlag;
    return {
        {kTablesContainerId, kTopContainerId, "Tables", kContainerType, kSystemOwner, sys},
        {kDatabasesContainerId, kTopContainerId, "Databases", kContainerType, kSystemOwner, sys},
        {kRelationshipsContainerId, kTopContainerId, "Relationships", kContainerType, kSystemOwner, sys},
        {kMSysDbId, kDatabasesContainerId, "MSysDb", kDatabaseType, kAdminUser, sys},
        {int32_t(kCatalogTdefPage), kTablesContainerId, "MSysObjects", kLocalTableType, kSystemOwner, sys},
        {int32_t(kAcesTdefPage), kTablesContainerId, "MSysACEs", kLocalTableType, kSystemOwner, sys},
        {int32_t(kQueriesTdefPage), kTablesContainerId, "MSysQueries", kLocalTableType, kSystemOwner, sys},
        {int32_t(kRelationshipsTdefPage), kTablesContainerId, "MSysRelationships", kLocalTableType, kSystemOwner, sys},
    };
}

// The inheritable entries of the Tables container also serve as the pattern for
// userTableAccessEntries, so a change to them changes the rights of user tables created later.
std::vector<AccessEntry> systemAccessEntries() {
    return {
        {2, kAdminUser, 393216, false},
        {3, kAdminUser, 393216, false},
        {4, kAdminUser, 393216, false},
        {5, kAdminUser, 917504, false},
        {kTablesContainerId, kCreator, kCreatorRights, true},
        {kTablesContainerId, kAdminUser, 393217, false},
        {kRelationshipsContainerId, kCreator, kCreatorRights, true},
        {kRelationshipsContainerId, kAdminUser, 393217, false},
        {kDatabasesContainerId, kAdminUser, 393216, false},
        {kMSysDbId, kAdminUser, 393230, false},
        {kMSysDbId, kAdminsGroup, 14, false},
        {4, kAdminsGroup, 20, false},
        {5, kAdminsGroup, 20, false},
        {2, kAdminsGroup, 20, false},
        {kTablesContainerId, kAdminsGroup, 1048319, true},
        {kRelationshipsContainerId, kAdminsGroup, 1048575, true},
    };
}

// Differs from a system table's object in its owner, kAdminUser, and in having no flags set.
CatalogObject userTableObject(int32_t tdefPage, const std::string& name) {
    return {tdefPage, kTablesContainerId, name, kLocalTableType, kAdminUser, 0};
}

// Copies the Tables container's inheritable rights to the new table, leaving out the creator's
// entry, which it recognises by its rights value. With the list above one entry remains:
// kAdminsGroup with 1048319, no longer marked inheritable.
std::vector<AccessEntry> userTableAccessEntries(int32_t tdefPage) {
    std::vector<AccessEntry> out;
    for (const AccessEntry& e : systemAccessEntries())
        if (e.objectId == kTablesContainerId && e.inheritable && e.rights != kCreatorRights)
            out.push_back({tdefPage, e.sid, e.rights, false});
    return out;
}

// Columns not set here keep a default Value. Both dates get the same now, a day count as DateTime
// holds it.
std::vector<Value> catalogRowValues(const CatalogObject& o, double now) {
    std::vector<Value> v(kCatalogColumns);
    v[kObjId] = int64_t{o.id};
    v[kObjParentId] = int64_t{o.parentId};
    v[kObjName] = o.name;
    v[kObjType] = int64_t{o.type};
    v[kObjDateCreate] = DateTime{now};
    v[kObjDateUpdate] = DateTime{now};
    v[kObjOwner] = o.owner;
    // The column is a signed Long, so the unsigned flags go through int32_t first: 0x80000000
    // becomes -2147483648, whereas 2147483648 would fail the range check in encodeField.
    v[kObjFlags] = int64_t{int32_t(o.flags)};
    return v;
}

// The values stand in the column order of acesTableDef: ObjectId, SID, ACM, FInheritable.
std::vector<Value> aceRowValues(const AccessEntry& e) {
    return {int64_t{e.objectId}, e.sid, int64_t{e.rights}, e.inheritable};
}

}  // namespace jet::detail
