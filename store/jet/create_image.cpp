/*
 * Lays out a whole new database in memory, one Bytes per page, indexed by page number. System
 * tables have fixed pages; behind them come the catalog rows, the access entries and then each
 * user table's definition and usage maps. A user table's id is its first definition page, which
 * depends on how many pages the catalog and access rows take, so those rows are placed once to
 * count pages and again with the real ids. Definitions are serialized for writing only after their
 * counts and map pointers are set.
 */
#include "store/jet/create_image.h"

#include <set>

#include "store/jet/bytes.h"
#include "store/jet/create_pages.h"
#include "store/jet/create_tables.h"
#include "store/jet/data_page.h"
#include "store/jet/error.h"
#include "store/jet/index_key.h"
#include "store/jet/index_page.h"
#include "store/jet/page0.h"
#include "store/jet/row_encode.h"
#include "store/jet/sort_codes.h"
#include "store/jet/system_tables.h"

namespace jet::detail {
namespace {

constexpr uint32_t kGlobalMapPage = 1;
// 69-byte map rows with their offset entries on one page.
constexpr size_t kMapRowsPerPage = (kPageSize - kDataPageHeader) / (5 + kUsageMapBitmapBytes + 2);

// A user table on its way into the image. Both page lists start empty and are filled by
// assignUserPages, which also sets the map pointers inside def.
struct UserTable {
    TableDef def;
    std::vector<uint32_t> tdefPages;
    std::vector<uint32_t> mapsPages;  // its usage maps, as many as a page holds on each
};

// Values are matched to columns by position, so there must be at least one for each column.
Bytes encodeRowValues(const TableDef& def, const std::vector<Value>& values) {
    std::vector<std::optional<Bytes>> fields;
    for (size_t i = 0; i < def.columns.size(); ++i) fields.push_back(encodeField(def.columns[i], values[i]));
    return buildRow(def, fields);
}

// A table's rows on consecutive pages from `first`: the page images and each row's place.
struct PlacedRows {
    std::vector<uint32_t> pages;
    std::vector<Bytes> images;
    std::vector<std::pair<uint32_t, uint8_t>> places;
};
// Packs the rows in order and starts a new page when the next row does not fit. places[i] belongs
// to rows[i], which the index entries rely on. Even without rows there is one page, so a caller
// can count on a non-empty result.
PlacedRows placeRows(uint32_t owner, uint32_t first, const std::vector<Bytes>& rows) {
    PlacedRows out;
    auto newPage = [&] {
        out.pages.push_back(first + uint32_t(out.pages.size()));
        out.images.emplace_back(kPageSize);
        initDataPage(out.images.back().data(), owner);
    };
    newPage();
    for (const Bytes& row : rows) {
        if (!canAppend(out.images.back().data(), row.size())) newPage();
        out.places.emplace_back(out.pages.back(), uint8_t(appendRow(out.images.back().data(), row)));
    }
    return out;
}

IndexEntry entryFor(const TableDef& def, const RealIndexDef& index, const std::vector<Value>& values,
                    std::pair<uint32_t, uint8_t> place) {
    return {indexKey(def, index, values), place.first, place.second};
}

// Checks the names before any page is given out: each must differ from the system tables and from
// the tables before it, as compared by sameName.
std::vector<UserTable> userTables(const std::vector<TableSpec>& specs) {
    const std::string systemNames[] = {"MSysObjects", "MSysACEs", "MSysQueries", "MSysRelationships"};
    std::vector<UserTable> out;
    for (const TableSpec& spec : specs) {
        for (const std::string& s : systemNames)
            if (sameName(s, spec.name)) throw Error(Error::Kind::Refused, "table name \"" + spec.name + "\" is reserved");
        for (const UserTable& t : out)
            if (sameName(t.def.name, spec.name))
                throw Error(Error::Kind::Refused, "two tables are named \"" + spec.name + "\"");
        try {
            // Called only to see whether it throws, as the name has to be indexed in the catalog
            // later; the error is passed on as a refusal that says which table is meant.
            generalLegacyTextKey(spec.name);
        } catch (const Error& e) {
            throw Error(Error::Kind::Refused, "table name \"" + spec.name + "\": " + e.what());
        }
        out.push_back({newTableDef(spec, kUserTable), {}, {}});
    }
    return out;
}

size_t longValueColumns(const TableDef& def) {
    size_t n = 0;
    for (const ColumnDef& c : def.columns) n += c.column.type == ColumnType::Memo || c.column.type == ColumnType::OLE;
    return n;
}

// Gives each user table its TDEF page(s) and usage-map page(s) from `next` on, and with its
// first page its id in the catalog row and access entries made for it.
uint32_t assignUserPages(std::vector<UserTable>& users, uint32_t next, std::vector<CatalogObject>& objects,
                         std::vector<AccessEntry>& entries) {
    // The placeholders of the user tables follow the system ones in both lists. They were added in
    // the order of users, and this walk must keep that order or ids would land on the wrong
    // tables.
    size_t object = systemCatalogObjects().size(), entry = systemAccessEntries().size();
    for (UserTable& t : users) {
        // Measured before the page numbers are filled in. splitTableDef checks the count again
        // when the finished definition is written.
        const size_t tdefPages = tdefPageCount(serializeTableDef(t.def).size());
        for (size_t k = 0; k < tdefPages; ++k) t.tdefPages.push_back(next++);
        // Two maps for the table itself, plus two for each Memo or OLE column: three such columns
        // make 8 rows. The page count is rounded up.
        const size_t mapRows = 2 + 2 * longValueColumns(t.def);
        for (size_t k = 0; k < (mapRows + kMapRowsPerPage - 1) / kMapRowsPerPage; ++k) t.mapsPages.push_back(next++);

        size_t mapRow = 0;
        // Hands out map rows in sequence across the table's map pages; row kMapRowsPerPage is row
        // 0 of the second page.
        auto nextMap = [&]() -> RowPointer {
            const size_t at = mapRow++;
            return {t.mapsPages[at / kMapRowsPerPage], uint8_t(at % kMapRowsPerPage)};
        };
        t.def.ownedPages = nextMap();
        t.def.freeSpacePages = nextMap();
        for (ColumnDef& c : t.def.columns) {
            if (c.column.type != ColumnType::Memo && c.column.type != ColumnType::OLE) continue;
            c.lvOwnedMap = nextMap();
            c.lvFreeMap = nextMap();
        }

        // The id is the number of the first definition page, so it is known only now. The access
        // entries are made anew with it and replace those made with id 0.
        const int32_t id = int32_t(t.tdefPages.front());
        objects[object++].id = id;
        for (AccessEntry& e : userTableAccessEntries(id)) entries[entry++] = std::move(e);
    }
    return next;
}

// Every page number used here was given out by assignUserPages, and the image already has its full
// size.
void writeUserTable(std::vector<Bytes>& image, const UserTable& t) {
    std::vector<Bytes> pages = splitTableDef(serializeTableDef(t.def), t.tdefPages);
    for (size_t k = 0; k < pages.size(); ++k) image[t.tdefPages[k]] = std::move(pages[k]);
    size_t mapRows = 2 + 2 * longValueColumns(t.def);
    for (uint32_t p : t.mapsPages) {
        // Full pages come first and the last takes the remaining rows. All maps are empty because
        // the table owns no data pages yet.
        const size_t here = std::min(mapRows, kMapRowsPerPage);
        image[p] = buildDataPage(0, std::vector<Bytes>(here, inlineUsageMap(0, {})));
        mapRows -= here;
    }
}

// Page 1: the global map, a set bit meaning a free page; every page of the file is in use.
Bytes globalMapPage(uint32_t pageCount) {
    // The bitmap grows in 4-byte steps once 512 pages are not enough. 600 pages need 19 groups of
    // 32 bits, so 76 bytes.
    const size_t bitmapBytes = std::max<size_t>(kUsageMapBitmapBytes, 4 * ((pageCount + 31) / 32));
    std::vector<uint32_t> beyondEnd;
    // Marks the bits past the end of the file as free. With 40 pages, bits 40 to 511 are set and
    // bits 0 to 39 stay clear.
    for (uint32_t p = pageCount; p < bitmapBytes * 8; ++p) beyondEnd.push_back(p);
    return buildDataPage(kGlobalMapPage, std::vector{inlineUsageMap(0, beyondEnd, bitmapBytes), inlineUsageMap(0, {})});
}

}  // namespace

// The order of the steps matters: count pages, assign ids, place the final rows, index them, set
// the counts and maps, and only then serialize the definitions that contain those counts.
std::vector<Bytes> buildNewDatabaseImage(const std::vector<TableSpec>& specs, double now) {
    std::vector<UserTable> users = userTables(specs);
    TableDef catalog = catalogTableDef(), aces = acesTableDef(), queries = queriesTableDef(),
             relationships = relationshipsTableDef();

    // Row sizes do not depend on the ids, so the pages of the catalog's rows can be counted
    // before the user tables get their pages (and with them their ids).
    std::vector<CatalogObject> objects = systemCatalogObjects();
    std::vector<AccessEntry> entries = systemAccessEntries();
    for (const UserTable& t : users) {
        // Id 0 is a placeholder until assignUserPages replaces it.
        objects.push_back(userTableObject(0, t.def.name));
        for (AccessEntry& e : userTableAccessEntries(0)) entries.push_back(std::move(e));
    }
    // Encodes from the current state of objects on each call, so the second call picks up the ids
    // that assignUserPages has set in between. aceRows does the same for entries.
    auto catalogRows = [&] {
        std::vector<Bytes> rows;
        for (const CatalogObject& o : objects) rows.push_back(encodeRowValues(catalog, catalogRowValues(o, now)));
        return rows;
    };
    auto aceRows = [&] {
        std::vector<Bytes> rows;
        for (const AccessEntry& e : entries) rows.push_back(encodeRowValues(aces, aceRowValues(e)));
        return rows;
    };
    // A trial run for the page count only; its page numbers and images are thrown away.
    const uint32_t catalogPageCount = uint32_t(placeRows(kCatalogTdefPage, 0, catalogRows()).pages.size());
    const uint32_t acePageCount = uint32_t(placeRows(kAcesTdefPage, 0, aceRows()).pages.size());

    const uint32_t pageCount =
        assignUserPages(users, kFirstFreePage + catalogPageCount + acePageCount, objects, entries);
    // The page count is final here, and the pages are filled by number in the steps below.
    std::vector<Bytes> image(pageCount);

    // The catalog and the access entries with their indexes.
    const PlacedRows catalogPlaced = placeRows(kCatalogTdefPage, kFirstFreePage, catalogRows());
    // Access entry pages follow directly behind the catalog's, in the space left free by the start
    // given to assignUserPages.
    const PlacedRows acePlaced = placeRows(kAcesTdefPage, kFirstFreePage + catalogPageCount, aceRows());
    std::vector<IndexEntry> byName, byId, byObject;
    std::set<int32_t> aceObjects;
    for (size_t i = 0; i < objects.size(); ++i) {
        const std::vector<Value> values = catalogRowValues(objects[i], now);
        // Rows were encoded in the order of objects, so places[i] is where object i is stored. The
        // values are made again because the index key needs them unencoded.
        byName.push_back(entryFor(catalog, catalog.realIndexes[0], values, catalogPlaced.places[i]));
        byId.push_back(entryFor(catalog, catalog.realIndexes[1], values, catalogPlaced.places[i]));
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        byObject.push_back(entryFor(aces, aces.realIndexes[0], aceRowValues(entries[i]), acePlaced.places[i]));
        // Several entries can share one object id, so the set gathers the distinct ids for the
        // index's unique count.
        aceObjects.insert(entries[i].objectId);
    }
    // The catalog has one row per object, and the unique count of both its indexes is set to that
    // row count.
    catalog.rowCount = uint32_t(objects.size());
    catalog.realIndexes[0].uniqueEntryCount = catalog.realIndexes[1].uniqueEntryCount = catalog.rowCount;
    aces.rowCount = uint32_t(entries.size());
    aces.realIndexes[0].uniqueEntryCount = uint32_t(aceObjects.size());
    for (size_t i = 0; i < catalogPlaced.pages.size(); ++i) image[catalogPlaced.pages[i]] = catalogPlaced.images[i];
    for (size_t i = 0; i < acePlaced.pages.size(); ++i) image[acePlaced.pages[i]] = acePlaced.images[i];

    image[kCatalogNameIndexRoot] = buildLeafPage(kCatalogTdefPage, byName);
    image[kCatalogIdIndexRoot] = buildLeafPage(kCatalogTdefPage, byId);
    image[kAcesIndexRoot] = buildLeafPage(kAcesTdefPage, byObject);
    // The tables for queries and relationships start without rows, but their indexes still get an
    // empty leaf as root.
    image[kQueriesIndexRoot] = buildLeafPage(kQueriesTdefPage, {});
    for (uint32_t root : kRelationshipsIndexRoots) image[root] = buildLeafPage(kRelationshipsTdefPage, {});

    // Page 6: the system tables' usage maps, in the row order their definitions point at.
    std::vector<Bytes> maps(kSystemMapRows, inlineUsageMap(0, {}));
    // The same data pages go into both the owned map and the free-space map.
    maps[catalog.ownedPages.row] = maps[catalog.freeSpacePages.row] = inlineUsageMap(0, catalogPlaced.pages);
    maps[aces.ownedPages.row] = maps[aces.freeSpacePages.row] = inlineUsageMap(0, acePlaced.pages);
    const std::pair<const TableDef*, uint32_t> systemTables[] = {
        {&catalog, kCatalogTdefPage}, {&aces, kAcesTdefPage}, {&queries, kQueriesTdefPage},
        {&relationships, kRelationshipsTdefPage}};
    // Each index owns just its root page. The definition is serialized here, when counts and
    // pointers are complete, and must fit on one page, as splitTableDef refuses more than the
    // single page given.
    for (const auto& [def, tdefPage] : systemTables) {
        for (const RealIndexDef& r : def->realIndexes)
            maps[r.usageMap.row] = inlineUsageMap(0, std::vector{r.rootPage});
        image[tdefPage] = splitTableDef(serializeTableDef(*def), std::vector{tdefPage}).front();
    }
    image[kSystemMapsPage] = buildDataPage(0, maps);

    for (const UserTable& t : users) writeUserTable(image, t);
    image[kGlobalMapPage] = globalMapPage(pageCount);
    image[0] = buildHeaderPage(now);
    return image;
}

}  // namespace jet::detail
