#pragma once
// CSV as jettool export writes and append reads it: fields separated by commas, text in double quotes
// (a quote doubled inside), an unquoted empty field is Null, "" is the empty string.
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace jet::csv {

struct CsvField {
    std::string text;
    bool quoted = false;
};

// Appends text in double quotes.
void appendQuoted(std::string& out, std::string_view text);
// Appends text, quoted only when it needs it (a comma, quote or line break).
void appendCell(std::string& out, std::string_view text);

class CsvReader {
public:
    explicit CsvReader(std::istream& in) : in_(in) {}
    // The next record (quoted fields may span lines); false at the end of the input.
    bool next(std::vector<CsvField>& fields);
    size_t line() const { return line_; }  // where the last record started

private:
    std::istream& in_;
    size_t line_ = 0, nextLine_ = 1;
};

}  // namespace jet::csv
