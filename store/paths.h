#pragma once
// Where the program's files live: names under the application folder, and the
// connection string every data control is given.
#include <string>
#include <string_view>

namespace store {

// The folder that holds the program file, unless a test has set another one.
const std::string& applicationFolder();
void setApplicationFolder(std::string folder);

// folder + "/" + name; no separator is added when the folder already ends in one ("/").
std::string joinPath(std::string_view folder, std::string_view name);
std::string applicationPath(std::string_view name);  // joinPath(applicationFolder(), name)

std::string databasePath();      // applicationPath("data.dll")
std::string connectionString();  // connectionStringFor(databasePath())
std::string connectionStringFor(std::string_view databaseFile);

// The file a connection string names after "data source=" (any letter case, blanks around
// the "=" allowed). Throws jet::Error (NotFound) when there is none.
std::string dataSourceOf(std::string_view connectionString);

}  // namespace store
