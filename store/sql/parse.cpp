/*
 * Turns the text of one SELECT into a Query tree in two passes. Lexer first cuts the whole text
 * into tokens, each with its byte offset and the last of kind End; Parser then walks that list by
 * recursive descent, with one function for each level of the grammar. A fault in the characters is
 * therefore reported before a fault in the grammar, even when it stands later in the text. Both
 * passes report through SyntaxError, which turns the byte offset into a character number for the
 * message. Field and table names are only copied here, not looked up.
 */
#include "store/sql/query.h"

#include <charconv>
#include <cmath>

#include "store/jet/error.h"
#include "store/jet/value_text.h"

namespace store::sql {

namespace {
// Counts the bytes before offset that begin a character, skipping UTF-8 continuation bytes
// (10xxxxxx). For "表 !" and offset 4, the three bytes of 表 count once and the space once, so the
// "!" is character 3.
size_t characterNumber(std::string_view text, size_t offset) {
    size_t characters = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++characters;
    }
    return characters;
}
}  // namespace

SyntaxError::SyntaxError(const std::string& message) : std::runtime_error("syntax error: " + message) {}

// The message shows the 1-based character number, while offset_ keeps the byte offset for code
// that indexes the text.
SyntaxError::SyntaxError(const std::string& message, std::string_view text, size_t offset)
    : std::runtime_error("syntax error at character " + std::to_string(characterNumber(text, offset)) + ": " +
                         message),
      offset_(offset) {}

namespace {

// Word and Name differ so that brackets can hide a keyword: from is a Word and may match a
// keyword, [from] is a Name and cannot. The End token's offset is the size of the text, so errors
// at the end point just past the last byte.
struct Token {
    enum class Kind { End, Word, Name, Text, Number, Date, Parameter, Symbol } kind = Kind::End;
    std::string text;  // Word/Name: the name; Text: the literal's value; Symbol: "<=" etc.
    jet::Value value;  // Number, Date
    size_t offset = 0;
};

// ASCII classes only: bytes of UTF-8 sequences (Chinese names) belong to names whatever the
// locale says.
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
// Setting bit 0x20 folds capitals onto small letters, and no byte other than a letter lands
// between 'a' and 'z' that way: '@' becomes '`' and '[' becomes '{', both just outside.
bool isNameStart(unsigned char c) { return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c == '_' || c >= 0x80; }
bool isNameChar(unsigned char c) { return isNameStart(c) || isDigit(c); }
char lowerAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : static_cast<char>(c); }

// Only the first argument is folded, so the keyword must be given in lower case or it can never
// match a capital.
bool equalsWord(std::string_view a, std::string_view keyword) {
    if (a.size() != keyword.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != keyword[i]) return false;
    }
    return true;
}

// These words cannot serve as bare names; a field called sum has to be written [sum]. A keyword
// added to the grammar must be added here too, or name() would accept it as a field or table.
constexpr std::string_view kKeywords[] = {"select", "distinct", "from", "where", "and", "or",
                                           "between", "group", "by", "as", "sum"};

bool isKeyword(std::string_view word) {
    for (auto keyword : kKeywords) {
        if (equalsWord(word, keyword)) return true;
    }
    return false;
}

// Keeps a view of the text, not a copy, so the text must outlive the lexer. The tokens own their
// strings.
class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    // The list holds exactly one End token, in last place. Parser relies on it to peek without a
    // bounds check.
    std::vector<Token> tokens() {
        std::vector<Token> out;
        for (;;) {
            Token token = next();
            const bool end = token.kind == Token::Kind::End;
            out.push_back(std::move(token));
            if (end) return out;
        }
    }

private:
    // The first byte decides the kind of token, and at_ is left on the first byte after it.
    Token next() {
        while (at_ < text_.size() && isSpace(text_[at_])) ++at_;
        Token token;
        token.offset = at_;
        if (at_ == text_.size()) return token;
        const unsigned char c = text_[at_];
        if (isNameStart(c)) {
            size_t start = at_;
            while (at_ < text_.size() && isNameChar(text_[at_])) ++at_;
            token.kind = Token::Kind::Word;
            token.text = text_.substr(start, at_ - start);
        } else if (c == '[') {
            size_t end = text_.find(']', at_ + 1);
            // Empty brackets are refused here as well, so a Name token is never empty. The first ]
            // closes the name; there is no escape for it.
            if (end == std::string_view::npos || end == at_ + 1) throw SyntaxError("a name in [ ] is not closed", text_, at_);
            token.kind = Token::Kind::Name;
            token.text = text_.substr(at_ + 1, end - at_ - 1);
            at_ = end + 1;
        } else if (c == '\'') {
            token.kind = Token::Kind::Text;
            token.text = quoted();
        } else if (c == '#') {
            size_t end = text_.find('#', at_ + 1);
            if (end == std::string_view::npos) throw SyntaxError("a date literal is not closed with #", text_, at_);
            token.kind = Token::Kind::Date;
            token.value = dateLiteral(text_.substr(at_ + 1, end - at_ - 1), at_);
            at_ = end + 1;
        } else if (isDigit(c) || (c == '.' && at_ + 1 < text_.size() && isDigit(text_[at_ + 1]))) {
            // A point starts a number only when a digit follows, as in .5; a lone point ends up as
            // an unexpected character.
            token.kind = Token::Kind::Number;
            token.value = number();
        } else if (c == '?') {
            token.kind = Token::Kind::Parameter;
            ++at_;
        } else {
            // Two-character symbols must be tried first. Otherwise "<=" would split into "<" and
            // "=", and the parser would find "=" where it expects an operand.
            static constexpr std::string_view twoChar[] = {"<=", ">=", "<>"};
            for (auto symbol : twoChar) {
                if (text_.substr(at_, 2) == symbol) {
                    token.kind = Token::Kind::Symbol;
                    token.text = symbol;
                    at_ += 2;
                    return token;
                }
            }
            // The minus sign is a token of its own; operand() joins it to the number after it.
            if (std::string_view(",()*=<>;-").find(static_cast<char>(c)) == std::string_view::npos) {
                // Bytes from 0x80 up were taken as names above, so the character quoted in the
                // message is a single ASCII byte and not a piece of a UTF-8 sequence.
                throw SyntaxError("unexpected character '" + std::string(1, static_cast<char>(c)) + "'", text_, at_);
            }
            token.kind = Token::Kind::Symbol;
            token.text = std::string(1, static_cast<char>(c));
            ++at_;
        }
        return token;
    }

    // Starts on the opening quote and drops both outer quotes. 'it''s' gives it's, and '' with
    // nothing more gives an empty text.
    std::string quoted() {
        const size_t start = at_++;
        std::string value;
        for (;;) {
            // The error points at the opening quote, since the end of the text would not show
            // which literal ran on.
            if (at_ == text_.size()) throw SyntaxError("a text literal is not closed with '", text_, start);
            if (text_[at_] == '\'') {
                if (at_ + 1 < text_.size() && text_[at_ + 1] == '\'') {
                    value += '\'';
                    at_ += 2;
                    continue;
                }
                ++at_;
                return value;
            }
            value += text_[at_++];
        }
    }

    // Digits alone give an int64_t; a point or an exponent gives a double. So 12 is whole, while
    // 12. and 1e3 are not. Digits too large for int64_t, such as 9223372036854775808, fall through
    // to the double conversion and lose exactness instead of failing.
    jet::Value number() {
        const size_t start = at_;
        bool whole = true;
        while (at_ < text_.size() && isDigit(text_[at_])) ++at_;
        if (at_ < text_.size() && text_[at_] == '.') {
            whole = false;
            ++at_;
            while (at_ < text_.size() && isDigit(text_[at_])) ++at_;
        }
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            size_t mark = at_++;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
            // An e straight after the digits must begin an exponent: 12em is an error, not the
            // number 12 followed by a name.
            if (at_ == text_.size() || !isDigit(text_[at_])) {
                throw SyntaxError("a number's exponent has no digits", text_, mark);
            }
            whole = false;
            while (at_ < text_.size() && isDigit(text_[at_])) ++at_;
        }
        std::string_view digits = text_.substr(start, at_ - start);
        if (whole) {
            int64_t value = 0;
            auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            if (result.ec == std::errc()) return jet::Value(value);
        }
        double value = 0;
        auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (result.ec != std::errc() || !std::isfinite(value)) throw SyntaxError("a number is out of range", text_, start);
        return jet::Value(value);
    }

    // Borrows the engine's own text conversion by describing a DateTime column that belongs to no
    // table. A null value and a jet::Error both end in the SyntaxError below, so the caller gets
    // the place of the opening # in either case.
    jet::Value dateLiteral(std::string_view inside, size_t offset) {
        jet::Column column;
        column.name = "#date#";
        column.type = jet::ColumnType::DateTime;
        try {
            jet::Value value = jet::parseValue(inside, column);
            if (!value.isNull()) return value;
        } catch (const jet::Error&) {
        }
        throw SyntaxError("#" + std::string(inside) + "# is not a date (year-month-day)", text_, offset);
    }

    std::string_view text_;
    size_t at_ = 0;
};

// The accept functions consume a token only when it matches, the expect functions throw when it
// does not, and nothing steps back. Each choice in the grammar is therefore made by looking at the
// tokens ahead.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text), tokens_(Lexer(text).tokens()) {}

    // The clauses are tried in one fixed order, so a where after group by fails as text beyond the
    // end. One semicolon may close the query; a second statement after it is refused.
    Query query() {
        Query q;
        expectWord("select");
        q.distinct = acceptWord("distinct");
        if (acceptSymbol("*")) {
            q.star = true;
        } else {
            do q.items.push_back(item());
            while (acceptSymbol(","));
        }
        expectWord("from");
        q.table = name("a table name");
        if (acceptWord("where")) q.where = orCondition();
        if (acceptWord("group")) {
            expectWord("by");
            do q.groupBy.push_back(name("a field name"));
            while (acceptSymbol(","));
        }
        acceptSymbol(";");
        if (peek().kind != Token::Kind::End) fail("expected the end of the query");
        // Read only after the whole text is parsed, because operand() raises the count at each ?.
        q.parameterCount = parameters_;
        return q;
    }

private:
    const Token& peek() const { return tokens_[at_]; }
    // Stays on the End token instead of passing it, so peek() remains in range. The reference
    // stays valid because tokens_ does not change after construction.
    const Token& take() { return tokens_[at_ < tokens_.size() - 1 ? at_++ : at_]; }

    // Names the current token as the one found, so it must be called before that token is
    // consumed.
    [[noreturn]] void fail(const std::string& what) const {
        const Token& token = peek();
        std::string found = token.kind == Token::Kind::End ? "the end of the text" : "\"" + describe(token) + "\"";
        throw SyntaxError(what + ", found " + found, text_, token.offset);
    }

    static std::string describe(const Token& token) {
        switch (token.kind) {
        case Token::Kind::Text: return "'" + token.text + "'";
        case Token::Kind::Number: return jet::formatValue(token.value);
        case Token::Kind::Date: return "#" + jet::formatValue(token.value) + "#";
        case Token::Kind::Parameter: return "?";
        default: return token.text;
        }
    }

    // Can step forward without a check: a Word is never the last token, as End follows it. The
    // same holds for symbols in acceptSymbol().
    bool acceptWord(std::string_view keyword) {
        if (peek().kind == Token::Kind::Word && equalsWord(peek().text, keyword)) {
            ++at_;
            return true;
        }
        return false;
    }
    void expectWord(std::string_view keyword) {
        if (!acceptWord(keyword)) fail("expected \"" + std::string(keyword) + "\"");
    }
    bool acceptSymbol(std::string_view symbol) {
        if (peek().kind == Token::Kind::Symbol && peek().text == symbol) {
            ++at_;
            return true;
        }
        return false;
    }
    void expectSymbol(std::string_view symbol) {
        if (!acceptSymbol(symbol)) fail("expected \"" + std::string(symbol) + "\"");
    }

    bool atName() const {
        const Token& token = peek();
        return token.kind == Token::Kind::Name || (token.kind == Token::Kind::Word && !isKeyword(token.text));
    }
    std::string name(const std::string& what) {
        if (!atName()) fail("expected " + what);
        return take().text;
    }

    // An alias needs the word as; in "select a b from T" the b fails where from is expected.
    SelectItem item() {
        SelectItem item;
        if (acceptWord("sum")) {
            item.kind = SelectItem::Kind::Sum;
            expectSymbol("(");
            item.field = name("a field name inside sum( )");
            expectSymbol(")");
        } else {
            item.field = name("a field name, sum( ) or *");
        }
        if (acceptWord("as")) item.alias = name("an alias after \"as\"");
        return item;
    }

    // A lone condition is returned without a wrapper, so Or and And nodes have at least two
    // children. Since "and" is gathered one level down, a = 1 or b = 2 and c = 3 becomes Or(a = 1,
    // And(b = 2, c = 3)).
    std::unique_ptr<Condition> orCondition() {
        auto first = andCondition();
        if (!(peek().kind == Token::Kind::Word && equalsWord(peek().text, "or"))) return first;
        auto node = std::make_unique<Condition>();
        node->kind = Condition::Kind::Or;
        node->children.push_back(std::move(first));
        while (acceptWord("or")) node->children.push_back(andCondition());
        return node;
    }

    // A chain becomes one flat node: three predicates joined by "and" give one And with three
    // children, in the order written.
    std::unique_ptr<Condition> andCondition() {
        auto first = predicate();
        if (!(peek().kind == Token::Kind::Word && equalsWord(peek().text, "and"))) return first;
        auto node = std::make_unique<Condition>();
        node->kind = Condition::Kind::And;
        node->children.push_back(std::move(first));
        while (acceptWord("and")) node->children.push_back(predicate());
        return node;
    }

    // Parentheses group conditions only; around an operand, as in (a) = 1, they fail because the
    // inner text has no comparison.
    std::unique_ptr<Condition> predicate() {
        if (acceptSymbol("(")) {
            auto inner = orCondition();
            expectSymbol(")");
            return inner;
        }
        auto node = std::make_unique<Condition>();
        node->left = operand();
        if (acceptWord("between")) {
            node->kind = Condition::Kind::Between;
            node->low = operand();
            // This "and" belongs to between and is consumed before andCondition() looks for its
            // own. In x between 1 and 5 and y = 2 the first joins the bounds and the second joins
            // the predicates.
            expectWord("and");
            node->high = operand();
            return node;
        }
        static constexpr std::pair<std::string_view, CompareOp> ops[] = {
            {"=", CompareOp::Equal},         {"<>", CompareOp::NotEqual}, {"<", CompareOp::Less},
            {"<=", CompareOp::LessOrEqual}, {">", CompareOp::Greater},   {">=", CompareOp::GreaterOrEqual}};
        // The order of the operators does not matter, since acceptSymbol() compares the whole
        // token: "<" does not match "<=".
        for (auto [symbol, op] : ops) {
            if (acceptSymbol(symbol)) {
                node->op = op;
                node->right = operand();
                return node;
            }
        }
        fail("expected a comparison (=, <>, <, <=, >, >=) or \"between\"");
    }

    Operand operand() {
        Operand out;
        const Token& token = peek();
        switch (token.kind) {
        case Token::Kind::Text:
            out.literal = jet::Value(take().text);
            return out;
        case Token::Kind::Number:
        case Token::Kind::Date:
            out.literal = take().value;
            return out;
        case Token::Kind::Parameter:
            take();
            out.kind = Operand::Kind::Parameter;
            // Numbered from left to right through the whole text: a = ? and b between ? and ?
            // gives 0, 1 and 2.
            out.parameter = parameters_++;
            return out;
        case Token::Kind::Symbol:
            // A minus is accepted only before a number, with or without a space between. Looking
            // one token further is in range because a Symbol is always followed by at least the
            // End token.
            if (token.text == "-" && tokens_[at_ + 1].kind == Token::Kind::Number) {
                take();
                const jet::Value& number = take().value;
                // The lexer yields no negative whole numbers, so the negation cannot overflow.
                if (auto whole = number.get<int64_t>()) out.literal = jet::Value(-*whole);
                else out.literal = jet::Value(-number.as<double>());
                return out;
            }
            break;
        default:
            if (atName()) {
                out.kind = Operand::Kind::Field;
                out.field = take().text;
                return out;
            }
        }
        fail("expected a field name, a literal or ?");
    }

    std::string_view text_;
    std::vector<Token> tokens_;
    size_t at_ = 0;
    size_t parameters_ = 0;
};

}  // namespace

Query parse(std::string_view text) { return Parser(text).query(); }

// Checks only the first word, not whether the text parses. The byte after it must not continue a
// name: "select*" counts as a query, "Selections" as a table name.
bool isSelectText(std::string_view source) {
    size_t i = 0;
    while (i < source.size() && isSpace(source[i])) ++i;
    return source.size() >= i + 6 && equalsWord(source.substr(i, 6), "select") &&
           (source.size() == i + 6 || !isNameChar(source[i + 6]));
}

// The name goes in as it stands, without passing the lexer, so it needs no brackets even when it
// is a keyword or contains spaces.
Query wholeTable(std::string_view table) {
    Query q;
    q.star = true;
    q.table = std::string(table);
    return q;
}

}  // namespace store::sql
