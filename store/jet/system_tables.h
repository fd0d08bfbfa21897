#pragma once
// The four system tables of a new Jet 4.0 file and their first rows, as the Jet engine
// itself makes them: MSysObjects (the catalog), MSysACEs, MSysQueries, MSysRelationships.
#include <cstdint>
#include <string>
#include <vector>

#include "store/jet/tdef.h"

namespace jet::detail {

// Fixed places of the system part of a new file.
inline constexpr uint32_t kCatalogTdefPage = 2, kAcesTdefPage = 3, kQueriesTdefPage = 4,
                          kRelationshipsTdefPage = 5, kSystemMapsPage = 6;
inline constexpr uint32_t kCatalogNameIndexRoot = 7, kCatalogIdIndexRoot = 8, kAcesIndexRoot = 9,
                          kQueriesIndexRoot = 10, kRelationshipsIndexRoots[3] = {11, 12, 13};
inline constexpr uint32_t kFirstFreePage = 14;
inline constexpr size_t kSystemMapRows = 31;  // rows of page 6

inline constexpr int32_t kTablesContainerId = 0x0F000001, kTopContainerId = 0x0F000000,
                         kDatabasesContainerId = 0x0F000002, kMSysDbId = 0x10000000;
inline constexpr uint32_t kSystemObjectFlag = 0x80000000;
inline constexpr int16_t kLocalTableType = 1;

// Column positions in MSysObjects and MSysACEs rows.
enum CatalogColumn : size_t { kObjId, kObjParentId, kObjName, kObjType, kObjDateCreate, kObjDateUpdate, kObjOwner, kObjFlags, kCatalogColumns = 17 };
enum AceColumn : size_t { kAceObjectId, kAceSid, kAceAcm, kAceInheritable };

// Definitions with their usage-map pointers and index roots on pages 6..13 filled in;
// row counts, unique counts and data pages are the caller's.
TableDef catalogTableDef();
TableDef acesTableDef();
TableDef queriesTableDef();
TableDef relationshipsTableDef();

struct CatalogObject {
    int32_t id;
    int32_t parentId;
    std::string name;
    int16_t type;
    Bytes owner;
    uint32_t flags;
};
struct AccessEntry {
    int32_t objectId;
    Bytes sid;
    int32_t rights;
    bool inheritable;
};

std::vector<CatalogObject> systemCatalogObjects();
std::vector<AccessEntry> systemAccessEntries();

// A user table's catalog row: owned by MSysDb's owner, as Jet does it.
CatalogObject userTableObject(int32_t tdefPage, const std::string& name);
// A new table inherits the Tables container's inheritable entries, except the creator
// placeholder, not inheritable itself.
std::vector<AccessEntry> userTableAccessEntries(int32_t tdefPage);

// Row values (one per column, column-number order) for the two tables.
std::vector<Value> catalogRowValues(const CatalogObject& object, double now);
std::vector<Value> aceRowValues(const AccessEntry& entry);

}  // namespace jet::detail
