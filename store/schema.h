#pragma once
// The tables of data.dll, every field in stored order with its kind, as a new database is
// made with them (jettool create; tests). No table carries an index or key, so that every
// table returns its records in the order of adding.
#include <vector>

#include "store/jet/database.h"

namespace store {

// Record tables, settings tables, picture tables, work tables. Money is Currency, running
// numbers (区别, 日程号) and byte counts (大小, 文件大小) are Long, dates DateTime, yes/no
// Boolean, pictures OLE.
const std::vector<jet::TableSpec>& schemaTables();

}  // namespace store
