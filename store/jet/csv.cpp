/*
 * Writes CSV cells and reads records back one character at a time. The reader keeps its line count
 * between calls, while the quoting state starts afresh with each record.
 */
#include "store/jet/csv.h"

#include "store/jet/error.h"

namespace jet::csv {

void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void appendCell(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") != std::string_view::npos) appendQuoted(out, text);
    else out += text;
}

bool CsvReader::next(std::vector<CsvField>& fields) {
    fields.clear();
    int c = in_.get();
    if (c == EOF) return false;
    // Fixed before parsing, so errors name the line where the record starts even if quoted line
    // breaks have moved nextLine_ on.
    line_ = nextLine_;
    CsvField field;
    bool inQuotes = false, afterQuote = false;
    for (;; c = in_.get()) {
        if (c == EOF) {
            if (inQuotes) throw Error(Error::Kind::Conversion, "line " + std::to_string(line_) + ": a quoted field is not closed");
            fields.push_back(std::move(field));
            return true;
        }
        char ch = char(c);
        if (inQuotes) {
            if (ch == '"') {
                // Peeking tells a doubled quote from a closing one: "a""b" in quotes yields a"b.
                if (in_.peek() == '"') {
                    in_.get();
                    field.text += '"';
                } else {
                    inQuotes = false;
                    afterQuote = true;
                }
            } else {
                if (ch == '\n') ++nextLine_;
                field.text += ch;
            }
            continue;
        }
        if (ch == ',') {
            fields.push_back(std::move(field));
            field = CsvField{};
            afterQuote = false;
        } else if (ch == '\n') {
            ++nextLine_;
            fields.push_back(std::move(field));
            return true;
        } else if (ch == '\r') {
            // Dropped outside quotes, so CRLF and LF end a record alike; inside quotes it is kept.
            continue;
        } else if (ch == '"' && field.text.empty() && !field.quoted) {
            inQuotes = true;
            field.quoted = true;
        } else {
            if (afterQuote) throw Error(Error::Kind::Conversion, "line " + std::to_string(line_) + ": text after a closing quote");
            field.text += ch;
        }
    }
}

}  // namespace jet::csv
