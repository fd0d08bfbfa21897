#pragma once
// A small JSON reader for what the outside readers print.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qhtest {

struct Json {
    using Array = std::vector<Json>;
    using Object = std::map<std::string, Json>;
    std::variant<std::nullptr_t, bool, double, std::string, Array, Object> v;

    bool isNull() const { return std::holds_alternative<std::nullptr_t>(v); }
    const Json& operator[](const std::string& key) const;  // throws when absent
    const Json& operator[](size_t i) const { return std::get<Array>(v).at(i); }
    size_t size() const;
    const std::string& str() const { return std::get<std::string>(v); }
    double num() const { return std::get<double>(v); }
    bool boolean() const { return std::get<bool>(v); }
    bool has(const std::string& key) const;
};

// Throws std::runtime_error on malformed text.
Json parseJson(std::string_view text);

}  // namespace qhtest
