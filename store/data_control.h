#pragma once
// The ADO-like data control: a connection string, a record source (a table name or a
// SELECT text with ? parameters), refresh, and the recordset it produced.
#include <string>
#include <vector>

#include "store/jet/value.h"
#include "store/recordset.h"

namespace store {

class DataControl {
public:
    void setConnectionString(std::string connectionString);
    const std::string& connectionString() const { return connectionString_; }

    // A table name, or a SELECT text whose ? marks take the given values in order. Every
    // value a user typed goes in as a parameter, never into the text.
    void setRecordSource(std::string source, std::vector<jet::Value> parameters = {});
    const std::string& recordSource() const { return recordSource_; }
    void setParameters(std::vector<jet::Value> parameters);

    // Runs the record source over the database (opened on first use, shared by every data
    // control on the same file) and replaces the recordset; an edit not yet written is
    // dropped. Throws jet::Error, or store::sql::SyntaxError for a SELECT text outside the
    // supported subset; the recordset is then closed and empty.
    void refresh();

    // The recordset of the last refresh (a closed, empty one before the first).
    Recordset& recordset() { return recordset_; }
    const Recordset& recordset() const { return recordset_; }

private:
    std::string connectionString_;
    std::string recordSource_;
    std::vector<jet::Value> parameters_;
    Recordset recordset_;
};

}  // namespace store
