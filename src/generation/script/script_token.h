#pragma once

#include <cstdint>
#include <string>

enum class TokenKind : std::uint8_t {
    Eof,
    Error, // a lexical error; `number` holds its error code
    Identifier,
    Integer,
    Real,
    String,
    Plus, Minus, Star, Slash, Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual,
    LeftParen, RightParen, LeftBracket, RightBracket, Comma, Semicolon, Colon, Assign, Period, DotDot,
    // Reserved words.
    And, Begin, Case, Const, Div, Do, Downto, Else, End, For, Function, If, In, Mod, Not, Of, Or,
    Procedure, Program, Repeat, Set, Shl, Shr, Then, To, Type, Until, Uses, Var, While, With, Xor,
};

struct ScriptToken {
    TokenKind kind = TokenKind::Eof;
    int position = 0;     // byte offset in the script text
    std::string text;     // identifiers in capitals; the value of string literals
    std::int64_t number = 0;
    double real = 0.0;
};
