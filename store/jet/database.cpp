#include <algorithm>
#include <cstring>

#include "store/jet/bytes.h"
#include "store/jet/data_page.h"
#include "store/jet/database_impl.h"
#include "store/jet/error.h"
#include "store/jet/file_header.h"
#include "store/jet/properties.h"

namespace jet {

std::unique_ptr<Database> Database::open(const std::string& path, Mode mode) {
    return std::make_unique<detail::DatabaseImpl>(path, mode);
}

Table& Database::table(std::string_view name) {
    if (Table* t = findTable(name)) return *t;
    throw Error(Error::Kind::NotFound, "no table \"" + std::string(name) + "\" in \"" + path() + "\"");
}

}  // namespace jet

namespace jet::detail {
namespace {

constexpr uint32_t kCatalogPage = 2;
constexpr int kTableObject = 1;
constexpr uint32_t kSystemObjectFlags = 0x80000002;

}  // namespace

// Folds A to Z alone, independent of locale; other bytes, such as those of UTF-8 letters, must
// match exactly.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::vector<uint8_t> readTdefChain(Pager& pager, uint32_t page, std::vector<uint32_t>* pages) {
    std::vector<uint8_t> buf;
    std::vector<uint32_t> chain;
    for (uint32_t p = page; p != 0;) {
        // Without this check a chain that points back to itself would grow the buffer without end.
        for (uint32_t seen : chain)
            if (seen == p) throw Error(Error::Kind::Corrupt, "table definition chain loops at page " + std::to_string(p));
        const uint8_t* data = pager.read(p);
        if (data[0] != kTdefPage)
            throw Error(Error::Kind::Corrupt, "page " + std::to_string(p) + " is not a table definition");
        // The first page is kept whole and later ones lose their 8-byte header, so two 4096-byte
        // pages give 4096 + 4088 = 8184 bytes.
        if (chain.empty()) buf.assign(data, data + kPageSize);
        else buf.insert(buf.end(), data + 8, data + kPageSize);
        chain.push_back(p);
        p = get32(data + 4);
    }
    uint32_t length = get32(buf.data() + 8);
    // Cuts the unused tail of the last page: a stored length of 5000 leaves 5000 of those 8184
    // bytes.
    if (length < buf.size()) buf.resize(length);
    if (pages) *pages = std::move(chain);
    return buf;
}

DatabaseImpl::DatabaseImpl(const std::string& path, Mode mode) : pager_(path, mode == Mode::ReadWrite) {
    ReadScope steady(*this);
    if (pager_.pageCount() < 3)
        throw Error(Error::Kind::NotADatabase,
                    "\"" + path + "\" is not a Jet database (" + std::to_string(pager_.pageCount()) + " pages)");
    pager_.setPageKey(checkHeader(pager_.read(0), path));
    loadCatalog();
}

void DatabaseImpl::loadCatalog() {
    TableImpl catalog(*this, "MSysObjects", kCatalogPage);
    auto id = catalog.columnIndex("Id"), name = catalog.columnIndex("Name"), type = catalog.columnIndex("Type"),
         flags = catalog.columnIndex("Flags");
    if (!id || !name || !type || !flags)
        throw Error(Error::Kind::Corrupt, "the catalog of \"" + path() + "\" lacks its Id, Name, Type or Flags column");
    catalog.scan({*id, *name, *type, *flags}, [&](RowId row, std::span<const Value> v) {
        const int64_t* idv = v[0].get<int64_t>();
        const std::string* n = v[1].get<std::string>();
        const int64_t* t = v[2].get<int64_t>();
        if (!idv || !n || !t || (*t & 0x7F) != kTableObject) return true;
        const int64_t* f = v[3].get<int64_t>();
        bool system = f && (uint32_t(*f) & kSystemObjectFlags);
        catalog_.push_back({*n, uint32_t(*idv) & 0x00FFFFFF, system, row});
        return true;
    });
    tables_.resize(catalog_.size());
}

std::vector<std::string> DatabaseImpl::tableNames(bool includeSystem) const {
    std::vector<std::string> names;
    for (const auto& e : catalog_)
        if (includeSystem || !e.system) names.push_back(e.name);
    return names;
}

Table* DatabaseImpl::findTable(std::string_view name) {
    for (size_t i = 0; i < catalog_.size(); ++i) {
        if (!sameName(catalog_[i].name, name)) continue;
        if (!tables_[i]) tables_[i] = std::make_unique<TableImpl>(*this, catalog_[i].name, catalog_[i].tdefPage);
        return tables_[i].get();
    }
    return nullptr;
}

std::vector<std::string> DatabaseImpl::requiredColumnsOf(std::string_view table) {
    Table* catalog = findTable("MSysObjects");
    auto properties = catalog ? catalog->columnIndex("LvProp") : std::nullopt;
    if (!properties) return {};
    for (const auto& e : catalog_) {
        if (!sameName(e.name, table)) continue;
        const Value blob = catalog->read(e.row, *properties);
        if (const Bytes* b = blob.get<Bytes>()) return requiredColumns(*b);
        return {};
    }
    return {};
}

GlobalUsageMap& DatabaseImpl::globalMap() {
    if (!global_) global_ = GlobalUsageMap::load(pager_);
    return *global_;
}

uint32_t DatabaseImpl::allocatePage(uint32_t above) {
    // 0 means that no free page was found; it cannot be mistaken for a result, as page 0 is the
    // header.
    uint32_t page = globalMap().findFree(above, pager_.pageCount());
    if (page == 0) page = pager_.append();
    globalMap().markUsed(page);
    return page;
}

void DatabaseImpl::releasePage(uint32_t page) {
    globalMap().markFree(page);
    freed_.push_back(page);
}

void DatabaseImpl::wipeFreedPages() {
    std::sort(freed_.begin(), freed_.end());
    freed_.erase(std::unique(freed_.begin(), freed_.end()), freed_.end());
    for (uint32_t page : freed_)
        if (page < pager_.pageCount() && globalMap().isFree(page)) std::memset(pager_.write(page), 0, kPageSize);
    freed_.clear();
}

void DatabaseImpl::forgetLoaded() {
    for (auto& t : tables_)
        if (t) t->invalidate();
    global_.reset();
}

DatabaseImpl::ReadScope::ReadScope(DatabaseImpl& db) : db_(db) {
    if (db_.readDepth_ == 0 && db_.pager_.beginRead()) db_.forgetLoaded();
    ++db_.readDepth_;
}

DatabaseImpl::ReadScope::~ReadScope() {
    if (--db_.readDepth_ == 0) db_.pager_.endRead();
}

void DatabaseImpl::flushAll() {
    for (auto& t : tables_)
        if (t) t->flush();
    wipeFreedPages();
    if (global_) global_->store(pager_);
}

void DatabaseImpl::discardAll() {
    pager_.rollback();
    freed_.clear();
    forgetLoaded();
}

void DatabaseImpl::beginBatch() {
    if (userBatch_) throw Error(Error::Kind::Refused, "a batch is already open");
    if (pager_.begin()) forgetLoaded();
    userBatch_ = true;
    spoiled_ = false;
}

void DatabaseImpl::commitBatch() {
    if (!userBatch_) throw Error(Error::Kind::Refused, "no batch to commit");
    // Cleared first, so the batch is over whether the commit succeeds or throws.
    userBatch_ = false;
    if (spoiled_) {
        discardAll();
        throw Error(Error::Kind::Refused, "a write in the batch failed; the batch was rolled back");
    }
    try {
        flushAll();
        pager_.commit();
    } catch (...) {
        discardAll();
        throw;
    }
}

void DatabaseImpl::rollbackBatch() {
    // Does nothing without an open batch, so cleanup code can call it freely.
    if (!userBatch_) return;
    userBatch_ = false;
    discardAll();
}

DatabaseImpl::WriteScope::WriteScope(DatabaseImpl& db) : db_(db), own_(!db.userBatch_) {
    if (!db_.pager_.writable()) throw Error(Error::Kind::Refused, "\"" + db_.path() + "\" is open read-only");
    if (own_ && db_.pager_.begin()) db_.forgetLoaded();
}

DatabaseImpl::WriteScope::~WriteScope() {
    if (done_) return;
    if (!changing_) {
        if (own_) db_.pager_.rollback();  // nothing changed: only the lock to give back
    } else if (own_) {
        db_.discardAll();
    } else {
        db_.spoiled_ = true;
    }
}

void DatabaseImpl::WriteScope::commit() {
    // Set before flushing, so that if this throws, the catch block discards once and the
    // destructor does not repeat it.
    done_ = true;
    if (!own_) return;
    try {
        db_.flushAll();
        db_.pager_.commit();
    } catch (...) {
        db_.discardAll();
        throw;
    }
}

}  // namespace jet::detail
