#pragma once

#include "generation/script/script_token.h"

#include <string_view>
#include <vector>

// Splits a script into tokens in one pass. Lexical errors do not throw: they
// end the list with an Error token, so that the parser reports them only when
// it reaches them (text after the final period is never looked at).
class ScriptTokenizer {
public:
    static std::vector<ScriptToken> tokenize(std::string_view text);

private:
    explicit ScriptTokenizer(std::string_view text) : m_text(text) {}
    bool next(ScriptToken& token);
    bool skipBlanksAndComments(ScriptToken& token);
    bool readNumber(ScriptToken& token);
    bool readString(ScriptToken& token);
    void readIdentifier(ScriptToken& token);
    bool fail(ScriptToken& token, int code, std::size_t position);

    std::string_view m_text;
    std::size_t m_pos = 0;
};
