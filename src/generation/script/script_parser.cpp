#include "generation/script/script_parser.h"

#include "generation/script/script_error.h"

#include <algorithm>

struct ScriptParser::Symbol {
    enum class Kind { Variable, Constant, Routine, Unit };
    Kind kind = Kind::Variable;
    bool local = false;
    int index = 0;
    const ScriptType* type = nullptr;
    ScriptValue constant;
};

struct ScriptParser::Scope {
    std::unordered_map<std::string, Symbol> symbols;
};

namespace {

// Counts recursion into statements and factors; too deep a nesting is an
// error rather than a stack overflow.
class NestingGuard {
public:
    NestingGuard(int& nesting, int limit, int code, int position) : m_nesting(nesting)
    {
        if (++m_nesting > limit) {
            --m_nesting;
            throw ScriptError{code, position};
        }
    }
    ~NestingGuard() { --m_nesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    int& m_nesting;
};

} // namespace

ScriptParser::ScriptParser(std::string_view text, Environment environment)
    : m_lexer(text), m_env(std::move(environment)), m_program(std::make_unique<ScriptProgram>()),
      m_globals(std::make_unique<Scope>())
{
    Symbol t;
    t.kind = Symbol::Kind::Constant;
    t.constant = ScriptValue::boolean(true);
    m_globals->symbols.emplace("TRUE", t);
    t.constant = ScriptValue::boolean(false);
    m_globals->symbols.emplace("FALSE", t);
    Symbol system;
    system.kind = Symbol::Kind::Unit;
    m_globals->symbols.emplace("SYSTEM", system);
    m_lexer.next(m_token);
    m_lexer.next(m_next);
}

ScriptParser::~ScriptParser() = default;

// ---------------------------------------------------------------- tokens

const ScriptToken& ScriptParser::cur()
{
    if (m_token.kind == TokenKind::Error)
        throw ScriptError{static_cast<int>(m_token.number), m_token.position};
    return m_token;
}

void ScriptParser::advance()
{
    std::swap(m_token, m_next);
    m_lexer.next(m_next);
}

bool ScriptParser::accept(TokenKind kind)
{
    if (cur().kind != kind)
        return false;
    advance();
    return true;
}

void ScriptParser::expect(TokenKind kind, int code)
{
    if (accept(kind))
        return;
    fail(cur().kind == TokenKind::Eof ? seUnexpectedEndOfFile : code);
}

void ScriptParser::fail(int code) const
{
    throw ScriptError{code, m_token.position};
}

void ScriptParser::failAt(int code, int position) const
{
    throw ScriptError{code, position};
}

std::string ScriptParser::expectIdentifier()
{
    if (cur().kind != TokenKind::Identifier)
        fail(cur().kind == TokenKind::Eof ? seUnexpectedEndOfFile : seIdentifierExpected);
    std::string name = cur().text;
    advance();
    return name;
}

// ---------------------------------------------------------------- declarations

std::unique_ptr<ScriptProgram> ScriptParser::parse()
{
    if (accept(TokenKind::Program)) {
        expectIdentifier();
        expect(TokenKind::Semicolon, seSemicolonExpected);
    }
    if (accept(TokenKind::Uses))
        parseUses();
    for (;;) {
        const TokenKind k = cur().kind;
        if (k == TokenKind::Var)
            parseVarSection(false);
        else if (k == TokenKind::Const)
            parseConstSection(false);
        else if (k == TokenKind::Procedure || k == TokenKind::Function)
            parseRoutine(k == TokenKind::Function);
        else if (k == TokenKind::Begin)
            break;
        else
            fail(k == TokenKind::Eof ? seUnexpectedEndOfFile : seBeginExpected);
    }
    m_program->main = parseBlock();
    const ScriptToken& after = m_token;
    if (after.kind != TokenKind::Period) {
        m_program->missingPeriod = true;
        m_program->periodPosition = after.position;
    }
    return std::move(m_program);
}

void ScriptParser::parseUses()
{
    for (;;) {
        const int position = cur().position;
        const std::string name = expectIdentifier();
        Symbol unit;
        unit.kind = Symbol::Kind::Unit;
        declare(name, unit, position);
        if (m_env.useUnit) {
            if (const int code = m_env.useUnit(name))
                failAt(code, position);
        }
        if (accept(TokenKind::Comma))
            continue;
        if (cur().kind == TokenKind::Identifier)
            fail(seCommaExpected);
        expect(TokenKind::Semicolon, seSemicolonExpected);
        return;
    }
}

void ScriptParser::declare(const std::string& name, const Symbol& symbol, int position)
{
    Scope& scope = m_locals ? *m_locals : *m_globals;
    if (scope.symbols.count(name) || (!m_locals && m_env.functionIndex->count(name)))
        failAt(seDuplicateIdentifier, position);
    scope.symbols.emplace(name, symbol);
}

const ScriptParser::Symbol* ScriptParser::resolve(const std::string& name) const
{
    if (m_locals) {
        const auto it = m_locals->symbols.find(name);
        if (it != m_locals->symbols.end())
            return &it->second;
    }
    const auto it = m_globals->symbols.find(name);
    return it == m_globals->symbols.end() ? nullptr : &it->second;
}

void ScriptParser::parseVarSection(bool local)
{
    advance(); // VAR
    if (cur().kind != TokenKind::Identifier)
        fail(cur().kind == TokenKind::Eof ? seUnexpectedEndOfFile : seIdentifierExpected);
    while (cur().kind == TokenKind::Identifier) {
        std::vector<std::pair<std::string, int>> names;
        for (;;) {
            const int position = cur().position;
            names.emplace_back(expectIdentifier(), position);
            if (accept(TokenKind::Comma))
                continue;
            expect(TokenKind::Colon, seColonExpected);
            break;
        }
        const ScriptType* type = parseType();
        expect(TokenKind::Semicolon, seSemicolonExpected);
        for (const auto& [name, position] : names) {
            Symbol v;
            v.kind = Symbol::Kind::Variable;
            v.local = local;
            v.type = type;
            if (local) {
                v.index = static_cast<int>(m_routine->localTypes.size());
                m_routine->localTypes.push_back(type);
            } else {
                v.index = static_cast<int>(m_program->globalTypes.size());
                m_program->globalTypes.push_back(type);
            }
            declare(name, v, position);
        }
    }
}

void ScriptParser::parseConstSection(bool)
{
    advance(); // CONST
    if (cur().kind != TokenKind::Identifier)
        fail(cur().kind == TokenKind::Eof ? seUnexpectedEndOfFile : seIdentifierExpected);
    while (cur().kind == TokenKind::Identifier) {
        const int position = cur().position;
        const std::string name = expectIdentifier();
        expect(TokenKind::Equal, seSyntaxError);
        const int valuePosition = cur().position;
        ScriptExprPtr value = parseExpression();
        if (value->kind != ExprKind::Literal)
            failAt(seErrorInExpression, valuePosition);
        expect(TokenKind::Semicolon, seSemicolonExpected);
        Symbol c;
        c.kind = Symbol::Kind::Constant;
        c.constant = std::move(value->literal);
        declare(name, c, position);
    }
}

std::int64_t ScriptParser::parseConstantInteger()
{
    const int position = cur().position;
    ScriptExprPtr value = parseExpression();
    if (value->kind != ExprKind::Literal || value->literal.kind != ScriptValue::Kind::Integer)
        failAt(seErrorInExpression, position);
    return value->literal.i;
}

const ScriptType* ScriptParser::parseType()
{
    const int position = cur().position;
    const std::string name = expectIdentifier();
    const int code = scriptTypeCodeOf(name);
    if (code < 0)
        failAt(seUnknownIdentifier, position);
    ScriptType type;
    type.code = code;
    if (code == tcArray) {
        if (accept(TokenKind::LeftBracket)) {
            const int boundsPosition = cur().position;
            const std::int64_t low = parseConstantInteger();
            expect(TokenKind::DotDot, seSyntaxError);
            const std::int64_t high = parseConstantInteger();
            expect(TokenKind::RightBracket, seCloseBlockExpected);
            if (high < low || high - low >= static_cast<std::int64_t>(m_env.maxArrayLength))
                failAt(seRangeError, boundsPosition);
            type.low = low;
            type.count = high - low + 1;
        }
        expect(TokenKind::Of, seOfExpected);
        type.element = parseType();
    }
    m_program->types.push_back(type);
    return &m_program->types.back();
}

void ScriptParser::parseRoutine(bool isFunction)
{
    advance(); // PROCEDURE or FUNCTION
    const int position = cur().position;
    const std::string name = expectIdentifier();
    m_program->routines.emplace_back();
    ScriptRoutine& routine = m_program->routines.back();
    routine.name = name;
    routine.isFunction = isFunction;
    const int routineIndex = static_cast<int>(m_program->routines.size()) - 1;
    Symbol symbol;
    symbol.kind = Symbol::Kind::Routine;
    symbol.index = routineIndex;
    declare(name, symbol, position);

    m_locals = std::make_unique<Scope>();
    m_routine = &routine;
    m_routineIndex = routineIndex;
    if (accept(TokenKind::LeftParen)) {
        if (!accept(TokenKind::RightParen)) {
            for (;;) {
                const bool byReference = accept(TokenKind::Var);
                std::vector<std::pair<std::string, int>> names;
                for (;;) {
                    const int p = cur().position;
                    names.emplace_back(expectIdentifier(), p);
                    if (accept(TokenKind::Comma))
                        continue;
                    expect(TokenKind::Colon, seColonExpected);
                    break;
                }
                const ScriptType* type = parseType();
                for (const auto& [paramName, p] : names) {
                    Symbol v;
                    v.kind = Symbol::Kind::Variable;
                    v.local = true;
                    v.type = type;
                    v.index = static_cast<int>(routine.localTypes.size());
                    routine.localTypes.push_back(type);
                    routine.params.push_back({type, byReference});
                    routine.hasVarParams = routine.hasVarParams || byReference;
                    declare(paramName, v, p);
                }
                if (accept(TokenKind::Semicolon))
                    continue;
                expect(TokenKind::RightParen, seRoundCloseExpected);
                break;
            }
        }
    }
    if (isFunction) {
        expect(TokenKind::Colon, seColonExpected);
        const ScriptType* resultType = parseType();
        Symbol result;
        result.kind = Symbol::Kind::Variable;
        result.local = true;
        result.type = resultType;
        result.index = static_cast<int>(routine.localTypes.size());
        routine.resultSlot = result.index;
        routine.localTypes.push_back(resultType);
        declare("RESULT", result, position);
    }
    expect(TokenKind::Semicolon, seSemicolonExpected);
    for (;;) {
        const TokenKind k = cur().kind;
        if (k == TokenKind::Var)
            parseVarSection(true);
        else if (k == TokenKind::Const)
            parseConstSection(true);
        else
            break;
    }
    if (cur().kind != TokenKind::Begin)
        fail(cur().kind == TokenKind::Eof ? seUnexpectedEndOfFile : seBeginExpected);
    routine.body = parseBlock();
    expect(TokenKind::Semicolon, seSemicolonExpected);
    m_locals.reset();
    m_routine = nullptr;
    m_routineIndex = -1;
}

// ---------------------------------------------------------------- statements

ScriptStmtPtr ScriptParser::parseBlock()
{
    auto block = std::make_unique<ScriptStmt>();
    block->kind = StmtKind::Block;
    block->position = cur().position;
    expect(TokenKind::Begin, seBeginExpected);
    parseStatements(block->body, TokenKind::End);
    expect(TokenKind::End, seEndExpected);
    return block;
}

void ScriptParser::parseStatements(std::vector<ScriptStmtPtr>& out, TokenKind terminator)
{
    for (;;) {
        ScriptStmtPtr statement = parseStatement();
        if (statement->kind != StmtKind::Empty)
            out.push_back(std::move(statement));
        if (accept(TokenKind::Semicolon))
            continue;
        const TokenKind k = cur().kind;
        if (k == terminator)
            return;
        if (k == TokenKind::Eof)
            fail(seUnexpectedEndOfFile);
        // A closing word that does not belong here means the block was not closed.
        const bool closing = k == TokenKind::Period || k == TokenKind::Until || k == TokenKind::Else ||
                             k == TokenKind::Then || k == TokenKind::Do || k == TokenKind::Of ||
                             k == TokenKind::RightParen || k == TokenKind::RightBracket || k == TokenKind::End;
        if (closing)
            fail(terminator == TokenKind::End ? seEndExpected : seSyntaxError);
        fail(seSemicolonExpected);
    }
}

ScriptStmtPtr ScriptParser::parseStatement()
{
    NestingGuard guard(m_nesting, kMaxNesting, seErrorInStatement, cur().position);
    switch (cur().kind) {
    case TokenKind::Begin:
        return parseBlock();
    case TokenKind::If:
        return parseIf();
    case TokenKind::Case:
        return parseCase();
    case TokenKind::For:
        return parseFor();
    case TokenKind::While:
        return parseWhile();
    case TokenKind::Repeat:
        return parseRepeat();
    case TokenKind::Identifier:
        return parseIdentifierStatement();
    case TokenKind::Semicolon:
    case TokenKind::End:
    case TokenKind::Else:
    case TokenKind::Until:
    case TokenKind::Eof: {
        auto empty = std::make_unique<ScriptStmt>();
        empty->position = cur().position;
        return empty;
    }
    default:
        fail(seErrorInStatement);
    }
}

ScriptStmtPtr ScriptParser::parseIdentifierStatement()
{
    const int position = cur().position;
    const std::string name = cur().text;
    auto statement = std::make_unique<ScriptStmt>();
    statement->position = position;

    const Symbol* symbol = resolve(name);
    if (!symbol) {
        const auto f = m_env.functionIndex->find(name);
        if (f == m_env.functionIndex->end())
            fail(seUnknownIdentifier);
        advance();
        statement->kind = StmtKind::Call;
        statement->value = parseCall(position, true, f->second);
        return statement;
    }
    switch (symbol->kind) {
    case Symbol::Kind::Variable: {
        advance();
        statement->target = parsePostfix(variableNode(*symbol, position));
        break;
    }
    case Symbol::Kind::Routine:
        if (symbol->index == m_routineIndex && m_routine->isFunction && peekNext().kind == TokenKind::Assign) {
            // Assigning to the function's own name sets its result.
            advance();
            statement->target = makeNode(ExprKind::Local, position);
            statement->target->index = m_routine->resultSlot;
            statement->target->type = m_routine->localTypes[static_cast<std::size_t>(m_routine->resultSlot)];
            break;
        }
        advance();
        statement->kind = StmtKind::Call;
        statement->value = parseCall(position, false, symbol->index);
        return statement;
    case Symbol::Kind::Constant:
        fail(peekNext().kind == TokenKind::Assign ? seCannotWriteProperty : seErrorInStatement);
    case Symbol::Kind::Unit:
        fail(seErrorInStatement);
    }
    statement->kind = StmtKind::Assign;
    expect(TokenKind::Assign, seAssignmentExpected);
    statement->value = parseExpression();
    return statement;
}

ScriptStmtPtr ScriptParser::parseIf()
{
    auto statement = std::make_unique<ScriptStmt>();
    statement->kind = StmtKind::If;
    statement->position = cur().position;
    advance();
    statement->value = parseExpression();
    expect(TokenKind::Then, seThenExpected);
    statement->body.push_back(parseStatement());
    if (accept(TokenKind::Else))
        statement->body.push_back(parseStatement());
    return statement;
}

ScriptStmtPtr ScriptParser::parseCase()
{
    auto statement = std::make_unique<ScriptStmt>();
    statement->kind = StmtKind::Case;
    statement->position = cur().position;
    advance();
    statement->value = parseExpression();
    expect(TokenKind::Of, seOfExpected);
    for (;;) {
        const TokenKind k = cur().kind;
        if (k == TokenKind::End)
            break;
        if (k == TokenKind::Else) {
            advance();
            parseStatements(statement->body, TokenKind::End);
            break;
        }
        ScriptCaseBranch branch;
        for (;;) {
            branch.labels.push_back(parseExpression());
            if (!accept(TokenKind::Comma))
                break;
        }
        expect(TokenKind::Colon, seColonExpected);
        branch.statement = parseStatement();
        statement->branches.push_back(std::move(branch));
        if (accept(TokenKind::Semicolon))
            continue;
        if (cur().kind != TokenKind::End && cur().kind != TokenKind::Else)
            fail(cur().kind == TokenKind::Eof ? seUnexpectedEndOfFile : seSemicolonExpected);
    }
    expect(TokenKind::End, seEndExpected);
    return statement;
}

ScriptStmtPtr ScriptParser::parseFor()
{
    auto statement = std::make_unique<ScriptStmt>();
    statement->kind = StmtKind::For;
    statement->position = cur().position;
    advance();
    const int position = cur().position;
    const std::string name = expectIdentifier();
    const Symbol* symbol = resolve(name);
    if (!symbol) {
        if (m_env.functionIndex->count(name))
            failAt(seVariableExpected, position);
        failAt(seUnknownIdentifier, position);
    }
    if (symbol->kind != Symbol::Kind::Variable)
        failAt(seVariableExpected, position);
    statement->target = variableNode(*symbol, position);
    expect(TokenKind::Assign, seAssignmentExpected);
    statement->value = parseExpression();
    if (accept(TokenKind::Downto))
        statement->downto = true;
    else
        expect(TokenKind::To, seToExpected);
    statement->limit = parseExpression();
    expect(TokenKind::Do, seDoExpected);
    statement->body.push_back(parseStatement());
    return statement;
}

ScriptStmtPtr ScriptParser::parseWhile()
{
    auto statement = std::make_unique<ScriptStmt>();
    statement->kind = StmtKind::While;
    statement->position = cur().position;
    advance();
    statement->value = parseExpression();
    expect(TokenKind::Do, seDoExpected);
    statement->body.push_back(parseStatement());
    return statement;
}

ScriptStmtPtr ScriptParser::parseRepeat()
{
    auto statement = std::make_unique<ScriptStmt>();
    statement->kind = StmtKind::Repeat;
    statement->position = cur().position;
    advance();
    parseStatements(statement->body, TokenKind::Until);
    expect(TokenKind::Until, seSyntaxError);
    statement->value = parseExpression();
    return statement;
}

// ---------------------------------------------------------------- expressions

ScriptExprPtr ScriptParser::makeNode(ExprKind kind, int position)
{
    auto e = std::make_unique<ScriptExpr>();
    e->kind = kind;
    e->position = position;
    return e;
}

void ScriptParser::adopt(ScriptExpr& parent, ScriptExprPtr child)
{
    parent.hasCall = parent.hasCall || child->hasCall;
    parent.depth = std::max(parent.depth, child->depth + 1);
    if (parent.depth > kMaxExpressionDepth)
        failAt(seErrorInExpression, parent.position);
    parent.children.push_back(std::move(child));
}

ScriptExprPtr ScriptParser::variableNode(const Symbol& symbol, int position)
{
    auto e = makeNode(symbol.local ? ExprKind::Local : ExprKind::Global, position);
    e->index = symbol.index;
    e->type = symbol.type;
    e->isInteger = symbol.type->isInteger();
    return e;
}

namespace {

bool isIntegerOperator(TokenKind k)
{
    return k == TokenKind::Plus || k == TokenKind::Minus || k == TokenKind::Star || k == TokenKind::Div ||
           k == TokenKind::Mod || k == TokenKind::And || k == TokenKind::Or || k == TokenKind::Xor ||
           k == TokenKind::Shl || k == TokenKind::Shr;
}

// Integer arithmetic on integer operands always gives an integer; such trees
// are evaluated on plain numbers.
void markInteger(ScriptExpr& e)
{
    if (e.kind == ExprKind::Binary)
        e.isInteger = isIntegerOperator(static_cast<TokenKind>(e.op)) && e.children[0]->isInteger &&
                      e.children[1]->isInteger;
    else if (e.kind == ExprKind::Unary)
        e.isInteger = static_cast<TokenKind>(e.op) != TokenKind::Not && e.children[0]->isInteger;
}

} // namespace

bool ScriptParser::isLValue(const ScriptExpr& e)
{
    if (e.kind == ExprKind::Global || e.kind == ExprKind::Local)
        return true;
    return e.kind == ExprKind::Index && isLValue(*e.children[0]);
}

namespace {

bool isRelational(TokenKind k)
{
    return k == TokenKind::Equal || k == TokenKind::NotEqual || k == TokenKind::Less || k == TokenKind::Greater ||
           k == TokenKind::LessEqual || k == TokenKind::GreaterEqual;
}

bool isAdditive(TokenKind k)
{
    return k == TokenKind::Plus || k == TokenKind::Minus || k == TokenKind::Or || k == TokenKind::Xor;
}

bool isMultiplicative(TokenKind k)
{
    return k == TokenKind::Star || k == TokenKind::Slash || k == TokenKind::Div || k == TokenKind::Mod ||
           k == TokenKind::And || k == TokenKind::Shl || k == TokenKind::Shr;
}

} // namespace

ScriptExprPtr ScriptParser::parseExpression()
{
    ScriptExprPtr left = parseSimpleExpression();
    if (isRelational(cur().kind)) {
        auto node = makeNode(ExprKind::Binary, cur().position);
        node->op = static_cast<std::uint8_t>(cur().kind);
        advance();
        adopt(*node, std::move(left));
        adopt(*node, parseSimpleExpression());
        return node;
    }
    return left;
}

ScriptExprPtr ScriptParser::parseSimpleExpression()
{
    ScriptExprPtr left = parseTerm();
    while (isAdditive(cur().kind)) {
        auto node = makeNode(ExprKind::Binary, cur().position);
        node->op = static_cast<std::uint8_t>(cur().kind);
        advance();
        adopt(*node, std::move(left));
        adopt(*node, parseTerm());
        markInteger(*node);
        left = std::move(node);
    }
    return left;
}

ScriptExprPtr ScriptParser::parseTerm()
{
    ScriptExprPtr left = parseFactor();
    while (isMultiplicative(cur().kind)) {
        auto node = makeNode(ExprKind::Binary, cur().position);
        node->op = static_cast<std::uint8_t>(cur().kind);
        advance();
        adopt(*node, std::move(left));
        adopt(*node, parseFactor());
        markInteger(*node);
        left = std::move(node);
    }
    return left;
}

ScriptExprPtr ScriptParser::parseFactor()
{
    const ScriptToken& token = cur();
    const int position = token.position;
    NestingGuard guard(m_nesting, kMaxNesting, seErrorInExpression, position);
    switch (token.kind) {
    case TokenKind::Integer: {
        auto e = makeNode(ExprKind::Literal, position);
        e->literal = ScriptValue::integer(token.number);
        e->isInteger = true;
        advance();
        return parsePostfix(std::move(e));
    }
    case TokenKind::Real: {
        auto e = makeNode(ExprKind::Literal, position);
        e->literal = ScriptValue::real(token.real);
        advance();
        return e;
    }
    case TokenKind::String: {
        auto e = makeNode(ExprKind::Literal, position);
        e->literal = ScriptValue::string(token.text);
        advance();
        return parsePostfix(std::move(e));
    }
    case TokenKind::LeftParen: {
        advance();
        ScriptExprPtr inner = parseExpression();
        expect(TokenKind::RightParen, seRoundCloseExpected);
        return parsePostfix(std::move(inner));
    }
    case TokenKind::Minus:
    case TokenKind::Plus:
    case TokenKind::Not: {
        const TokenKind op = token.kind;
        advance();
        ScriptExprPtr operand = parseFactor();
        // Fold signs of numeric literals so constants and bounds can be negative.
        if (op == TokenKind::Minus && operand->kind == ExprKind::Literal) {
            ScriptValue& v = operand->literal;
            if (v.kind == ScriptValue::Kind::Integer) {
                v.i = static_cast<std::int64_t>(0ULL - static_cast<std::uint64_t>(v.i));
                return operand;
            }
            if (v.kind == ScriptValue::Kind::Real) {
                v.r = -v.r;
                return operand;
            }
        }
        auto node = makeNode(ExprKind::Unary, position);
        node->op = static_cast<std::uint8_t>(op);
        adopt(*node, std::move(operand));
        markInteger(*node);
        return node;
    }
    case TokenKind::Identifier: {
        const std::string& name = token.text;
        const Symbol* symbol = resolve(name);
        if (!symbol) {
            const auto f = m_env.functionIndex->find(name);
            if (f == m_env.functionIndex->end())
                fail(seUnknownIdentifier);
            if ((*m_env.functions)[static_cast<std::size_t>(f->second)].result.code == tcNone)
                fail(seTypeMismatch);
            advance();
            return parsePostfix(parseCall(position, true, f->second));
        }
        switch (symbol->kind) {
        case Symbol::Kind::Variable:
            advance();
            return parsePostfix(variableNode(*symbol, position));
        case Symbol::Kind::Constant: {
            auto e = makeNode(ExprKind::Literal, position);
            e->literal = symbol->constant;
            e->isInteger = e->literal.kind == ScriptValue::Kind::Integer;
            advance();
            return parsePostfix(std::move(e));
        }
        case Symbol::Kind::Routine: {
            if (!m_program->routines[static_cast<std::size_t>(symbol->index)].isFunction)
                fail(seTypeMismatch);
            const int index = symbol->index;
            advance();
            return parsePostfix(parseCall(position, false, index));
        }
        case Symbol::Kind::Unit:
            fail(seErrorInExpression);
        }
        fail(seErrorInExpression);
    }
    case TokenKind::Eof:
        fail(seUnexpectedEndOfFile);
    default:
        fail(seErrorInExpression);
    }
}

ScriptExprPtr ScriptParser::parsePostfix(ScriptExprPtr base)
{
    while (cur().kind == TokenKind::LeftBracket) {
        auto node = makeNode(ExprKind::Index, cur().position);
        advance();
        adopt(*node, std::move(base));
        adopt(*node, parseExpression());
        // a[i, j] is a[i][j].
        while (accept(TokenKind::Comma)) {
            auto outer = makeNode(ExprKind::Index, node->position);
            adopt(*outer, std::move(node));
            adopt(*outer, parseExpression());
            node = std::move(outer);
        }
        expect(TokenKind::RightBracket, seCloseBlockExpected);
        base = std::move(node);
    }
    return base;
}

ScriptExprPtr ScriptParser::parseCall(int position, bool host, int index)
{
    auto call = makeNode(host ? ExprKind::CallHost : ExprKind::CallScript, position);
    call->index = index;
    call->hasCall = true;
    std::vector<bool> byReference;
    if (host) {
        const ScriptFunction& f = (*m_env.functions)[static_cast<std::size_t>(index)];
        byReference = f.byReference;
        call->isInteger = f.result.isInteger();
    } else {
        const ScriptRoutine& r = m_program->routines[static_cast<std::size_t>(index)];
        for (const ScriptParam& p : r.params)
            byReference.push_back(p.byReference);
        call->isInteger = r.resultSlot >= 0 && r.localTypes[static_cast<std::size_t>(r.resultSlot)]->isInteger();
    }
    if (accept(TokenKind::LeftParen) && !accept(TokenKind::RightParen)) {
        for (;;) {
            const int argPosition = cur().position;
            ScriptExprPtr arg = parseExpression();
            const std::size_t k = call->children.size();
            if (k < byReference.size() && byReference[k] && !isLValue(*arg))
                failAt(seVariableExpected, argPosition);
            adopt(*call, std::move(arg));
            if (accept(TokenKind::Comma))
                continue;
            expect(TokenKind::RightParen, seRoundCloseExpected);
            break;
        }
    }
    if (call->children.size() != byReference.size())
        failAt(seParameterError, position);
    return call;
}
