#pragma once

#include "generation/script/script_token.h"

#include <string_view>
#include <vector>

// Reads a script's tokens one at a time, so a long script needs no token
// list. Lexical errors do not throw: they end the stream with an Error token,
// so that the parser reports them only when it reaches them (text after the
// final period is never looked at).
class ScriptTokenizer {
public:
    explicit ScriptTokenizer(std::string_view text) : m_text(text) {}
    // The next token; after Eof or Error, that same token again.
    void next(ScriptToken& token);
    // Every token up to and including the final Eof or Error.
    static std::vector<ScriptToken> tokenize(std::string_view text);

private:
    bool read(ScriptToken& token);
    bool skipBlanksAndComments(ScriptToken& token);
    bool readNumber(ScriptToken& token);
    bool readString(ScriptToken& token);
    void readIdentifier(ScriptToken& token);
    bool fail(ScriptToken& token, int code, std::size_t position);

    std::string_view m_text;
    std::size_t m_pos = 0;
    bool m_ended = false;
    ScriptToken m_last;
};
