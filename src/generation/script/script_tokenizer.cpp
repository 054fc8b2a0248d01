#include "generation/script/script_tokenizer.h"

#include "generation/script/script_error.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <unordered_map>

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

TokenKind keywordKind(const std::string& upper)
{
    static const std::unordered_map<std::string, TokenKind> keywords = {
        {"AND", TokenKind::And},       {"BEGIN", TokenKind::Begin},         {"CASE", TokenKind::Case},
        {"CONST", TokenKind::Const},   {"DIV", TokenKind::Div},             {"DO", TokenKind::Do},
        {"DOWNTO", TokenKind::Downto}, {"ELSE", TokenKind::Else},           {"END", TokenKind::End},
        {"FOR", TokenKind::For},       {"FUNCTION", TokenKind::Function},   {"IF", TokenKind::If},
        {"IN", TokenKind::In},         {"MOD", TokenKind::Mod},             {"NOT", TokenKind::Not},
        {"OF", TokenKind::Of},         {"OR", TokenKind::Or},               {"PROCEDURE", TokenKind::Procedure},
        {"PROGRAM", TokenKind::Program}, {"REPEAT", TokenKind::Repeat},     {"SET", TokenKind::Set},
        {"SHL", TokenKind::Shl},       {"SHR", TokenKind::Shr},             {"THEN", TokenKind::Then},
        {"TO", TokenKind::To},         {"TYPE", TokenKind::Type},           {"UNTIL", TokenKind::Until},
        {"USES", TokenKind::Uses},     {"VAR", TokenKind::Var},             {"WHILE", TokenKind::While},
        {"WITH", TokenKind::With},     {"XOR", TokenKind::Xor},
    };
    const auto it = keywords.find(upper);
    return it == keywords.end() ? TokenKind::Identifier : it->second;
}

} // namespace

std::vector<ScriptToken> ScriptTokenizer::tokenize(std::string_view text)
{
    ScriptTokenizer tokenizer(text);
    std::vector<ScriptToken> tokens;
    for (;;) {
        tokens.emplace_back();
        tokenizer.next(tokens.back());
        if (tokens.back().kind == TokenKind::Eof || tokens.back().kind == TokenKind::Error)
            return tokens;
    }
}

void ScriptTokenizer::next(ScriptToken& token)
{
    if (m_ended) {
        token = m_last;
        return;
    }
    token = ScriptToken();
    if (!read(token)) {
        m_ended = true;
        m_last = token;
    }
}

bool ScriptTokenizer::fail(ScriptToken& token, int code, std::size_t position)
{
    token.kind = TokenKind::Error;
    token.number = code;
    token.position = static_cast<int>(position);
    return false;
}

bool ScriptTokenizer::skipBlanksAndComments(ScriptToken& token)
{
    const std::size_t n = m_text.size();
    while (m_pos < n) {
        const char c = m_text[m_pos];
        if (static_cast<unsigned char>(c) <= ' ') {
            ++m_pos;
        } else if (c == '{') {
            const std::size_t close = m_text.find('}', m_pos + 1);
            if (close == std::string_view::npos)
                return fail(token, seUnexpectedEndOfFile, m_pos);
            m_pos = close + 1;
        } else if (c == '(' && m_pos + 1 < n && m_text[m_pos + 1] == '*') {
            const std::size_t close = m_text.find("*)", m_pos + 2);
            if (close == std::string_view::npos)
                return fail(token, seUnexpectedEndOfFile, m_pos);
            m_pos = close + 2;
        } else if (c == '/' && m_pos + 1 < n && m_text[m_pos + 1] == '/') {
            const std::size_t eol = m_text.find_first_of("\r\n", m_pos + 2);
            m_pos = eol == std::string_view::npos ? n : eol;
        } else {
            break;
        }
    }
    return true;
}

bool ScriptTokenizer::read(ScriptToken& token)
{
    if (!skipBlanksAndComments(token))
        return false;
    token.position = static_cast<int>(m_pos);
    if (m_pos >= m_text.size()) {
        token.kind = TokenKind::Eof;
        return false;
    }
    const char c = m_text[m_pos];
    const char d = m_pos + 1 < m_text.size() ? m_text[m_pos + 1] : '\0';
    if (isLetter(c)) {
        readIdentifier(token);
        return true;
    }
    if (isDigit(c) || c == '$')
        return readNumber(token);
    if (c == '\'' || c == '#')
        return readString(token);

    auto one = [&](TokenKind kind, std::size_t length) {
        token.kind = kind;
        m_pos += length;
        return true;
    };
    switch (c) {
    case '+': return one(TokenKind::Plus, 1);
    case '-': return one(TokenKind::Minus, 1);
    case '*': return one(TokenKind::Star, 1);
    case '/': return one(TokenKind::Slash, 1);
    case '=': return one(TokenKind::Equal, 1);
    case '(': return one(TokenKind::LeftParen, 1);
    case ')': return one(TokenKind::RightParen, 1);
    case '[': return one(TokenKind::LeftBracket, 1);
    case ']': return one(TokenKind::RightBracket, 1);
    case ',': return one(TokenKind::Comma, 1);
    case ';': return one(TokenKind::Semicolon, 1);
    case '<':
        if (d == '>')
            return one(TokenKind::NotEqual, 2);
        if (d == '=')
            return one(TokenKind::LessEqual, 2);
        return one(TokenKind::Less, 1);
    case '>':
        if (d == '=')
            return one(TokenKind::GreaterEqual, 2);
        return one(TokenKind::Greater, 1);
    case ':':
        if (d == '=')
            return one(TokenKind::Assign, 2);
        return one(TokenKind::Colon, 1);
    case '.':
        if (d == '.')
            return one(TokenKind::DotDot, 2);
        return one(TokenKind::Period, 1);
    default:
        return fail(token, seSyntaxError, m_pos);
    }
}

void ScriptTokenizer::readIdentifier(ScriptToken& token)
{
    const std::size_t start = m_pos;
    while (m_pos < m_text.size() && (isLetter(m_text[m_pos]) || isDigit(m_text[m_pos])))
        ++m_pos;
    token.text.assign(m_text.substr(start, m_pos - start));
    for (char& ch : token.text)
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
    token.kind = keywordKind(token.text);
}

bool ScriptTokenizer::readNumber(ScriptToken& token)
{
    const std::size_t start = m_pos;
    const std::size_t n = m_text.size();
    if (m_text[m_pos] == '$') {
        ++m_pos;
        std::uint64_t value = 0;
        int digits = 0;
        while (m_pos < n && hexValue(m_text[m_pos]) >= 0) {
            if (++digits > 16)
                return fail(token, seSyntaxError, start);
            value = value * 16 + static_cast<std::uint64_t>(hexValue(m_text[m_pos]));
            ++m_pos;
        }
        if (digits == 0)
            return fail(token, seSyntaxError, start);
        token.kind = TokenKind::Integer;
        token.number = static_cast<std::int64_t>(value);
        return true;
    }
    while (m_pos < n && isDigit(m_text[m_pos]))
        ++m_pos;
    bool isReal = false;
    // "1..5" is a range, not the real number "1." followed by ".5".
    if (m_pos + 1 < n && m_text[m_pos] == '.' && isDigit(m_text[m_pos + 1])) {
        isReal = true;
        ++m_pos;
        while (m_pos < n && isDigit(m_text[m_pos]))
            ++m_pos;
    }
    if (m_pos < n && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
        std::size_t p = m_pos + 1;
        if (p < n && (m_text[p] == '+' || m_text[p] == '-'))
            ++p;
        if (p < n && isDigit(m_text[p])) {
            isReal = true;
            m_pos = p;
            while (m_pos < n && isDigit(m_text[m_pos]))
                ++m_pos;
        }
    }
    const std::string literal(m_text.substr(start, m_pos - start));
    if (isReal) {
        token.kind = TokenKind::Real;
        token.real = std::strtod(literal.c_str(), nullptr);
        if (!std::isfinite(token.real))
            return fail(token, seSyntaxError, start);
        return true;
    }
    std::uint64_t value = 0;
    for (char ch : literal) {
        const auto digit = static_cast<std::uint64_t>(ch - '0');
        if (value > (static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) - digit) / 10)
            return fail(token, seSyntaxError, start);
        value = value * 10 + digit;
    }
    token.kind = TokenKind::Integer;
    token.number = static_cast<std::int64_t>(value);
    return true;
}

bool ScriptTokenizer::readString(ScriptToken& token)
{
    // A run of quoted parts and #codes is one literal, as in 'a'#13#10'b'.
    const std::size_t n = m_text.size();
    token.kind = TokenKind::String;
    while (m_pos < n) {
        if (m_text[m_pos] == '\'') {
            const std::size_t start = m_pos;
            ++m_pos;
            for (;;) {
                if (m_pos >= n || m_text[m_pos] == '\r' || m_text[m_pos] == '\n')
                    return fail(token, seStringError, start);
                if (m_text[m_pos] == '\'') {
                    if (m_pos + 1 < n && m_text[m_pos + 1] == '\'') {
                        token.text.push_back('\'');
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                token.text.push_back(m_text[m_pos++]);
            }
        } else if (m_text[m_pos] == '#') {
            const std::size_t start = m_pos;
            ++m_pos;
            std::uint32_t code = 0;
            int digits = 0;
            if (m_pos < n && m_text[m_pos] == '$') {
                ++m_pos;
                while (m_pos < n && hexValue(m_text[m_pos]) >= 0 && digits < 9) {
                    code = code * 16 + static_cast<std::uint32_t>(hexValue(m_text[m_pos++]));
                    ++digits;
                }
            } else {
                while (m_pos < n && isDigit(m_text[m_pos]) && digits < 9) {
                    code = code * 10 + static_cast<std::uint32_t>(m_text[m_pos++] - '0');
                    ++digits;
                }
            }
            if (digits == 0 || code > 255)
                return fail(token, seStringError, start);
            token.text.push_back(static_cast<char>(code));
        } else {
            break;
        }
    }
    return true;
}
