/*
 * Turns a JSON text into a tree of Json values by recursive descent. parseJson gives the text to a
 * Parser, whose value() looks at the first character and hands over to string(), array() or
 * object(), and the last two call value() again for what they hold. They share one read position,
 * which moves forward past what has been read, so a failure can report where it stopped. Lookups
 * on the finished tree throw when the value is of another kind, except has().
 */
#include "support/json.h"

#include <cstdlib>
#include <stdexcept>

namespace qhtest {
namespace {

// Holds a view, not a copy, so the text must outlive the parser.
class Parser {
public:
    explicit Parser(std::string_view t) : t_(t) {}
    Json value() {
        skip();
        if (i_ >= t_.size()) fail();
        char c = t_[i_];
        if (c == '{') return object();
        if (c == '[') return array();
        if (c == '"') return Json{string()};
        if (t_.substr(i_, 4) == "null") { i_ += 4; return Json{nullptr}; }
        if (t_.substr(i_, 4) == "true") { i_ += 4; return Json{true}; }
        if (t_.substr(i_, 5) == "false") { i_ += 5; return Json{false}; }
        // strtod needs a terminated string, which a view is not, so up to 64 characters are copied
        // and the position moves by what strtod used up: "12.5,3" gives 12.5 and moves by 4.
        std::string num(t_.substr(i_, 64));
        char* end = nullptr;
        double d = std::strtod(num.c_str(), &end);
        if (end == num.c_str()) fail();
        i_ += size_t(end - num.c_str());
        return Json{d};
    }
    // Rejects anything but white space after the value, such as "1 2".
    void end() {
        skip();
        if (i_ != t_.size()) fail();
    }

private:
    [[noreturn]] void fail() { throw std::runtime_error("malformed JSON at " + std::to_string(i_)); }
    void skip() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t')) ++i_;
    }
    void expect(char c) {
        skip();
        if (i_ >= t_.size() || t_[i_] != c) fail();
        ++i_;
    }
    // Appends one code point as one to four bytes: 0xE9 becomes C3 A9, and 0x7528 becomes E7 94
    // A8.
    static void utf8(std::string& out, uint32_t cp) {
        if (cp < 0x80) out += char(cp);
        else if (cp < 0x800) { out += char(0xC0 | (cp >> 6)); out += char(0x80 | (cp & 0x3F)); }
        else if (cp < 0x10000) { out += char(0xE0 | (cp >> 12)); out += char(0x80 | ((cp >> 6) & 0x3F)); out += char(0x80 | (cp & 0x3F)); }
        else { out += char(0xF0 | (cp >> 18)); out += char(0x80 | ((cp >> 12) & 0x3F)); out += char(0x80 | ((cp >> 6) & 0x3F)); out += char(0x80 | (cp & 0x3F)); }
    }
    uint32_t hex4() {
        if (i_ + 4 > t_.size()) fail();
        uint32_t v = uint32_t(std::stoul(std::string(t_.substr(i_, 4)), nullptr, 16));
        i_ += 4;
        return v;
    }
    std::string string() {
        expect('"');
        std::string out;
        while (true) {
            if (i_ >= t_.size()) fail();
            char c = t_[i_++];
            if (c == '"') return out;
            if (c != '\\') { out += c; continue; }
            if (i_ >= t_.size()) fail();
            char e = t_[i_++];
            switch (e) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'u': {
                uint32_t cp = hex4();
                if (cp >= 0xD800 && cp <= 0xDBFF && t_.substr(i_, 2) == "\\u") {
                    i_ += 2;
                    uint32_t lo = hex4();
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                }
                utf8(out, cp);
                break;
            }
            // Covers the quote, backslash and slash, which stand for themselves.
            default: out += e;
            }
        }
    }
    Json array() {
        expect('[');
        Json::Array a;
        skip();
        if (i_ < t_.size() && t_[i_] == ']') { ++i_; return Json{a}; }
        while (true) {
            // After a comma a value must follow, so "[1,]" fails in value().
            a.push_back(value());
            skip();
            if (i_ < t_.size() && t_[i_] == ',') { ++i_; continue; }
            expect(']');
            return Json{std::move(a)};
        }
    }
    Json object() {
        expect('{');
        Json::Object o;
        skip();
        if (i_ < t_.size() && t_[i_] == '}') { ++i_; return Json{o}; }
        while (true) {
            skip();
            std::string key = string();
            expect(':');
            // A repeated key keeps its last value.
            o[key] = value();
            skip();
            if (i_ < t_.size() && t_[i_] == ',') { ++i_; continue; }
            expect('}');
            return Json{std::move(o)};
        }
    }
    std::string_view t_;
    size_t i_ = 0;
};

}  // namespace

const Json& Json::operator[](const std::string& key) const { return std::get<Object>(v).at(key); }

// False, not a throw, when the value is no object.
bool Json::has(const std::string& key) const {
    const Object* o = std::get_if<Object>(&v);
    return o && o->count(key);
}

size_t Json::size() const {
    if (const Array* a = std::get_if<Array>(&v)) return a->size();
    return std::get<Object>(v).size();
}

Json parseJson(std::string_view text) {
    Parser p(text);
    Json j = p.value();
    p.end();
    return j;
}

}  // namespace qhtest
