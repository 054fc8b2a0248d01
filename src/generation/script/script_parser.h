#pragma once

#include "generation/script/script_ast.h"
#include "generation/script/script_function.h"
#include "generation/script/script_token.h"
#include "generation/script/script_tokenizer.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Parses a whole script into a ScriptProgram, resolving every name. Errors are
// thrown as ScriptError with the offending token's position. A missing period
// after the main END is not an error here: the program records it and the run
// reports it after the main block has run.
class ScriptParser {
public:
    struct Environment {
        const std::vector<ScriptFunction>* functions = nullptr;
        const std::unordered_map<std::string, int>* functionIndex = nullptr;
        // Called for each unit of a USES clause; a non-zero result is the error.
        std::function<int(const std::string&)> useUnit;
        std::size_t maxArrayLength = 0;
    };

    ScriptParser(std::string_view text, Environment environment);
    ~ScriptParser();
    std::unique_ptr<ScriptProgram> parse();

    // Deepest nesting of statements and of expressions the parser accepts;
    // they bound the recursion of both parser and evaluator.
    static constexpr int kMaxNesting = 200;
    static constexpr int kMaxExpressionDepth = 400;

private:
    struct Symbol;
    struct Scope;

    const ScriptToken& cur();
    const ScriptToken& peekNext() const { return m_next; }
    void advance();
    bool accept(TokenKind kind);
    void expect(TokenKind kind, int code);
    [[noreturn]] void fail(int code) const;
    [[noreturn]] void failAt(int code, int position) const;
    std::string expectIdentifier();

    void parseUses();
    void parseVarSection(bool local);
    void parseConstSection(bool local);
    void parseRoutine(bool isFunction);
    const ScriptType* parseType();
    std::int64_t parseConstantInteger();
    void declare(const std::string& name, const Symbol& symbol, int position);
    const Symbol* resolve(const std::string& name) const;

    ScriptStmtPtr parseBlock();
    void parseStatements(std::vector<ScriptStmtPtr>& out, TokenKind terminator);
    ScriptStmtPtr parseStatement();
    ScriptStmtPtr parseIdentifierStatement();
    ScriptStmtPtr parseIf();
    ScriptStmtPtr parseCase();
    ScriptStmtPtr parseFor();
    ScriptStmtPtr parseWhile();
    ScriptStmtPtr parseRepeat();

    ScriptExprPtr parseExpression();
    ScriptExprPtr parseSimpleExpression();
    ScriptExprPtr parseTerm();
    ScriptExprPtr parseFactor();
    ScriptExprPtr parsePostfix(ScriptExprPtr base);
    ScriptExprPtr parseCall(int position, bool host, int index);
    ScriptExprPtr makeNode(ExprKind kind, int position);
    void adopt(ScriptExpr& parent, ScriptExprPtr child);
    ScriptExprPtr variableNode(const Symbol& symbol, int position);
    static bool isLValue(const ScriptExpr& e);

    ScriptTokenizer m_lexer;
    ScriptToken m_token; // current
    ScriptToken m_next;  // one ahead
    Environment m_env;
    std::unique_ptr<ScriptProgram> m_program;
    std::unique_ptr<Scope> m_globals;
    std::unique_ptr<Scope> m_locals; // set while a routine is parsed
    ScriptRoutine* m_routine = nullptr;
    int m_routineIndex = -1;
    int m_nesting = 0;
};
