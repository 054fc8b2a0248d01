#include "generation/script/script_evaluator.h"

#include "generation/script/script_call.h"
#include "generation/script/script_error.h"
#include "generation/script/script_token.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Kind = ScriptValue::Kind;

class DepthGuard {
public:
    DepthGuard(int& depth, int limit, int position) : m_depth(depth)
    {
        if (++m_depth > limit) {
            --m_depth;
            throw ScriptError{seOutOfRange, position};
        }
    }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& m_depth;
};

// Whether a stored value can be handed to a host parameter as it is.
bool fitsDirectly(const ScriptValue& v, const ScriptType& type)
{
    switch (v.kind) {
    case Kind::Integer:
        return type.code == tcInteger;
    case Kind::Real:
        return type.isReal();
    case Kind::String:
        return type.code == tcString;
    case Kind::Char:
        return type.code == tcChar;
    case Kind::Boolean:
        return type.code == tcBoolean;
    case Kind::Array:
        return type.code == tcArray;
    default:
        return false;
    }
}

std::int64_t wrapAdd(std::int64_t a, std::int64_t b)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

std::int64_t wrapSub(std::int64_t a, std::int64_t b)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

std::int64_t wrapMul(std::int64_t a, std::int64_t b)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

template <typename T>
ScriptValue compare(int op, const T& a, const T& b)
{
    switch (static_cast<TokenKind>(op)) {
    case TokenKind::Equal:
        return ScriptValue::boolean(a == b);
    case TokenKind::NotEqual:
        return ScriptValue::boolean(!(a == b));
    case TokenKind::Less:
        return ScriptValue::boolean(a < b);
    case TokenKind::Greater:
        return ScriptValue::boolean(b < a);
    case TokenKind::LessEqual:
        return ScriptValue::boolean(!(b < a));
    case TokenKind::GreaterEqual:
        return ScriptValue::boolean(!(a < b));
    default:
        return {};
    }
}

bool isComparison(int op)
{
    const auto k = static_cast<TokenKind>(op);
    return k == TokenKind::Equal || k == TokenKind::NotEqual || k == TokenKind::Less || k == TokenKind::Greater ||
           k == TokenKind::LessEqual || k == TokenKind::GreaterEqual;
}

} // namespace

// An assignable place: a variable and the indices below it, evaluated once.
struct ScriptEvaluator::Path {
    static constexpr std::size_t kMaxIndices = 16;
    ScriptValue* root = nullptr;
    std::int64_t indices[kMaxIndices] = {};
    std::size_t count = 0;
};

ScriptEvaluator::ScriptEvaluator(const Context& context) : m_ctx(context)
{
    const ScriptProgram& program = *m_ctx.program;
    m_globals.resize(program.globalTypes.size());
    for (std::size_t k = 0; k < m_globals.size(); ++k)
        m_globals[k].value = ScriptValue::defaultOf(*program.globalTypes[k]);
    m_frames.push_back(std::make_unique<Frame>());
    m_frame = m_frames[0].get();
}

ScriptEvaluator::~ScriptEvaluator() = default;

void ScriptEvaluator::runMain()
{
    exec(*m_ctx.program->main);
}

void ScriptEvaluator::checkpoint(int position)
{
    if (m_ctx.cancel->load(std::memory_order_relaxed))
        throw ScriptError{seCancelled, position};
    if (*m_ctx.statementCallback) {
        if (const int code = (*m_ctx.statementCallback)(*m_ctx.script))
            throw ScriptError{code, position};
        // The callback may have asked for the cancel itself.
        if (m_ctx.cancel->load(std::memory_order_relaxed))
            throw ScriptError{seCancelled, position};
    }
}

void ScriptEvaluator::checkString(const ScriptValue& v, int position) const
{
    if (v.kind == Kind::String && v.s.size() > m_ctx.limits.maxStringLength)
        throw ScriptError{seRangeError, position};
}

// ---------------------------------------------------------------- statements

void ScriptEvaluator::exec(const ScriptStmt& s)
{
    DepthGuard guard(m_evalDepth, m_ctx.limits.maxEvalDepth, s.position);
    checkpoint(s.position);
    switch (s.kind) {
    case StmtKind::Empty:
        return;
    case StmtKind::Assign:
        assignStatement(s);
        return;
    case StmtKind::Call:
        eval(*s.value);
        return;
    case StmtKind::Block:
        for (const ScriptStmtPtr& child : s.body)
            exec(*child);
        return;
    case StmtKind::If:
        if (condition(*s.value))
            exec(*s.body[0]);
        else if (s.body.size() > 1)
            exec(*s.body[1]);
        return;
    case StmtKind::Case:
        execCase(s);
        return;
    case StmtKind::For:
        execFor(s);
        return;
    case StmtKind::While:
        while (condition(*s.value)) {
            exec(*s.body[0]);
            checkpoint(s.position);
        }
        return;
    case StmtKind::Repeat:
        for (;;) {
            for (const ScriptStmtPtr& child : s.body)
                exec(*child);
            if (condition(*s.value))
                return;
            checkpoint(s.position);
        }
    }
}

bool ScriptEvaluator::condition(const ScriptExpr& e)
{
    ScriptValue tmp;
    const ScriptValue& v = evalRead(e, tmp);
    if (v.kind != Kind::Boolean)
        throw ScriptError{seTypeMismatch, e.position};
    return v.i != 0;
}

void ScriptEvaluator::execCase(const ScriptStmt& s)
{
    const ScriptValue selector = eval(*s.value);
    for (const ScriptCaseBranch& branch : s.branches) {
        for (const ScriptExprPtr& label : branch.labels) {
            ScriptValue tmp;
            const ScriptValue& v = evalRead(*label, tmp);
            const ScriptValue same = binaryValues(static_cast<int>(TokenKind::Equal), selector, v, label->position);
            if (same.i) {
                exec(*branch.statement);
                return;
            }
        }
    }
    for (const ScriptStmtPtr& child : s.body)
        exec(*child);
}

void ScriptEvaluator::execFor(const ScriptStmt& s)
{
    const std::int64_t from = evalInteger(*s.value);
    const std::int64_t limit = evalInteger(*s.limit);
    Slot& slot = variable(*s.target);
    const ScriptType& type = *s.target->type;
    if (!type.isInteger())
        throw ScriptError{seTypeMismatch, s.target->position};
    ScriptValue& control = slot.get();
    if (s.downto ? from < limit : from > limit)
        return;
    for (std::int64_t i = from;; s.downto ? --i : ++i) {
        if (type.code == tcInteger && control.kind == Kind::Integer)
            control.i = i;
        else
            control = convertScriptValue(ScriptValue::integer(i), type, s.position);
        exec(*s.body[0]);
        if (i == limit)
            return;
    }
}

// ---------------------------------------------------------------- places

ScriptEvaluator::Slot& ScriptEvaluator::variable(const ScriptExpr& e)
{
    return e.kind == ExprKind::Global ? m_globals[static_cast<std::size_t>(e.index)]
                                      : (*m_frame)[static_cast<std::size_t>(e.index)];
}

void ScriptEvaluator::collectPath(const ScriptExpr& e, Path& path)
{
    if (e.kind != ExprKind::Index) {
        path.root = &variable(e).get();
        return;
    }
    collectPath(*e.children[0], path);
    if (path.count >= Path::kMaxIndices)
        throw ScriptError{seOutOfRange, e.position};
    path.indices[path.count++] = evalInteger(*e.children[1]);
    // Evaluating an index may have run a call that changed the variable; the
    // root itself (a slot) stays put, the walk below starts from it afresh.
}

ScriptValue* ScriptEvaluator::walk(Path& path, std::size_t steps, int position)
{
    ScriptValue* v = path.root;
    for (std::size_t k = 0; k < steps; ++k) {
        if (v->kind != Kind::Array)
            throw ScriptError{v->kind == Kind::String ? seVariableExpected : seTypeMismatch, position};
        ScriptArray& array = v->mutableArray();
        const std::int64_t offset = static_cast<std::int64_t>(static_cast<std::uint64_t>(path.indices[k]) -
                                                              static_cast<std::uint64_t>(array.low));
        if (offset < 0 || offset >= static_cast<std::int64_t>(array.items.size()))
            throw ScriptError{seOutOfRange, position};
        v = &array.items[static_cast<std::size_t>(offset)];
    }
    return v;
}

void ScriptEvaluator::assignStatement(const ScriptStmt& s)
{
    const ScriptExpr& target = *s.target;
    if (target.isInteger && s.value->isInteger) {
        const std::int64_t v = evalInt(*s.value);
        ScriptValue& place = variable(target).get();
        if (target.type->code == tcInteger && place.kind == Kind::Integer) {
            place.i = v;
            return;
        }
        place = convertScriptValue(ScriptValue::integer(v), *target.type, s.position);
        return;
    }
    ScriptValue value = eval(*s.value);
    assign(target, std::move(value), s.position);
}

void ScriptEvaluator::assign(const ScriptExpr& target, ScriptValue&& value, int position)
{
    checkString(value, position);
    if (target.kind != ExprKind::Index) {
        convertScriptValueInPlace(value, *target.type, position);
        variable(target).get() = std::move(value);
        return;
    }
    Path path;
    collectPath(target, path);
    ScriptValue* container = walk(path, path.count - 1, position);
    const std::int64_t index = path.indices[path.count - 1];
    if (container->kind == Kind::String) {
        ScriptType charType;
        charType.code = tcChar;
        const ScriptValue c = convertScriptValue(std::move(value), charType, position);
        if (index < 1 || index > static_cast<std::int64_t>(container->s.size()))
            throw ScriptError{seRangeError, position};
        container->s[static_cast<std::size_t>(index - 1)] = static_cast<char>(c.i);
        return;
    }
    const ScriptType* elementType =
        container->kind == Kind::Array && container->a ? container->a->elementType : nullptr;
    ScriptValue* element = walk(path, path.count, position);
    if (elementType)
        convertScriptValueInPlace(value, *elementType, position);
    *element = std::move(value);
}

// ---------------------------------------------------------------- expressions

std::int64_t ScriptEvaluator::evalInteger(const ScriptExpr& e)
{
    if (e.isInteger)
        return evalInt(e);
    ScriptValue tmp;
    const ScriptValue& v = evalRead(e, tmp);
    if (v.kind != Kind::Integer)
        throw ScriptError{seTypeMismatch, e.position};
    return v.i;
}

// Integer subtrees (typed variables, integer literals and results, integer
// operators) are computed on plain numbers.
std::int64_t ScriptEvaluator::evalInt(const ScriptExpr& e)
{
    switch (e.kind) {
    case ExprKind::Literal:
        return e.literal.i;
    case ExprKind::Global:
    case ExprKind::Local: {
        const ScriptValue& v = variable(e).get();
        if (v.kind == Kind::Integer)
            return v.i;
        throw ScriptError{seTypeMismatch, e.position};
    }
    // No depth guard here: the parser bounds an expression's height, and
    // calls below go through eval(), which counts.
    case ExprKind::Binary: {
        const std::int64_t a = evalInt(*e.children[0]);
        const std::int64_t b = evalInt(*e.children[1]);
        switch (static_cast<TokenKind>(e.op)) {
        case TokenKind::Plus:
            return wrapAdd(a, b);
        case TokenKind::Minus:
            return wrapSub(a, b);
        case TokenKind::Star:
            return wrapMul(a, b);
        default:
            return integerOp(e.op, a, b, e.position);
        }
    }
    case ExprKind::Unary: {
        const std::int64_t a = evalInt(*e.children[0]);
        return static_cast<TokenKind>(e.op) == TokenKind::Minus ? wrapSub(0, a) : a;
    }
    default: {
        const ScriptValue v = eval(e);
        if (v.kind != Kind::Integer)
            throw ScriptError{seTypeMismatch, e.position};
        return v.i;
    }
    }
}

std::int64_t ScriptEvaluator::integerOp(int opCode, std::int64_t a, std::int64_t b, int position) const
{
    switch (static_cast<TokenKind>(opCode)) {
    case TokenKind::Plus:
        return wrapAdd(a, b);
    case TokenKind::Minus:
        return wrapSub(a, b);
    case TokenKind::Star:
        return wrapMul(a, b);
    case TokenKind::Div:
    case TokenKind::Mod:
        if (b == 0)
            throw ScriptError{seRangeError, position};
        if (b == -1) // the one quotient that overflows
            return static_cast<TokenKind>(opCode) == TokenKind::Div ? wrapSub(0, a) : 0;
        return static_cast<TokenKind>(opCode) == TokenKind::Div ? a / b : a % b;
    case TokenKind::And:
        return a & b;
    case TokenKind::Or:
        return a | b;
    case TokenKind::Xor:
        return a ^ b;
    case TokenKind::Shl:
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) << (b & 63));
    case TokenKind::Shr:
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) >> (b & 63));
    default:
        throw ScriptError{seTypeMismatch, position};
    }
}

ScriptValue ScriptEvaluator::eval(const ScriptExpr& e)
{
    if (e.isInteger && (e.kind == ExprKind::Binary || e.kind == ExprKind::Unary))
        return ScriptValue::integer(evalInt(e));
    DepthGuard guard(m_evalDepth, m_ctx.limits.maxEvalDepth, e.position);
    switch (e.kind) {
    case ExprKind::Literal:
        return e.literal;
    case ExprKind::Global:
    case ExprKind::Local:
        return variable(e).get();
    case ExprKind::Index: {
        ScriptValue tmp;
        const ScriptValue& v = readIndex(e, tmp);
        if (&v == &tmp)
            return tmp;
        return v;
    }
    case ExprKind::Unary:
        return unary(e);
    case ExprKind::Binary:
        return binary(e);
    case ExprKind::CallHost:
        return callHost(e);
    case ExprKind::CallScript:
        return callScript(e);
    }
    return {};
}

const ScriptValue& ScriptEvaluator::evalRead(const ScriptExpr& e, ScriptValue& tmp)
{
    switch (e.kind) {
    case ExprKind::Literal:
        return e.literal;
    case ExprKind::Global:
    case ExprKind::Local:
        return variable(e).get();
    case ExprKind::Index: {
        DepthGuard guard(m_evalDepth, m_ctx.limits.maxEvalDepth, e.position);
        return readIndex(e, tmp);
    }
    default:
        tmp = eval(e);
        return tmp;
    }
}

const ScriptValue& ScriptEvaluator::readIndex(const ScriptExpr& e, ScriptValue& tmp)
{
    // The index first: a call in it must not run while we hold a reference into the base.
    const std::int64_t index = evalInteger(*e.children[1]);
    ScriptValue baseTmp;
    const ScriptValue& base = evalRead(*e.children[0], baseTmp);
    if (base.kind == Kind::Array) {
        const std::int64_t offset = static_cast<std::int64_t>(static_cast<std::uint64_t>(index) -
                                                              static_cast<std::uint64_t>(base.a->low));
        if (offset < 0 || offset >= static_cast<std::int64_t>(base.a->items.size()))
            throw ScriptError{seOutOfRange, e.position};
        const ScriptValue& element = base.a->items[static_cast<std::size_t>(offset)];
        if (&base != &baseTmp)
            return element;
        tmp = element;
        return tmp;
    }
    if (base.kind == Kind::String) {
        if (index < 1 || index > static_cast<std::int64_t>(base.s.size()))
            throw ScriptError{seRangeError, e.position};
        tmp = ScriptValue::character(static_cast<unsigned char>(base.s[static_cast<std::size_t>(index - 1)]));
        return tmp;
    }
    if (base.kind == Kind::Char && index == 1) {
        tmp = base;
        return tmp;
    }
    throw ScriptError{base.kind == Kind::Char ? seRangeError : seTypeMismatch, e.position};
}

ScriptValue ScriptEvaluator::unary(const ScriptExpr& e)
{
    ScriptValue v = eval(*e.children[0]);
    switch (static_cast<TokenKind>(e.op)) {
    case TokenKind::Minus:
        if (v.kind == Kind::Integer) {
            v.i = wrapSub(0, v.i);
            return v;
        }
        if (v.kind == Kind::Real) {
            v.r = -v.r;
            return v;
        }
        break;
    case TokenKind::Plus:
        if (v.isNumber())
            return v;
        break;
    case TokenKind::Not:
        if (v.kind == Kind::Boolean) {
            v.i = !v.i;
            return v;
        }
        if (v.kind == Kind::Integer) {
            v.i = ~v.i;
            return v;
        }
        break;
    default:
        break;
    }
    throw ScriptError{seTypeMismatch, e.position};
}

ScriptValue ScriptEvaluator::binary(const ScriptExpr& e)
{
    const ScriptExpr& left = *e.children[0];
    const ScriptExpr& right = *e.children[1];
    if (left.isInteger && right.isInteger && isComparison(e.op)) {
        const std::int64_t a = evalInt(left);
        return compare(e.op, a, evalInt(right));
    }
    ScriptValue lt;
    ScriptValue rt;
    const ScriptValue* l = &evalRead(left, lt);
    const auto op = static_cast<TokenKind>(e.op);
    if (l->kind == Kind::Boolean) {
        // Boolean AND and OR stop as soon as the left side decides.
        if (op == TokenKind::And && !l->i)
            return ScriptValue::boolean(false);
        if (op == TokenKind::Or && l->i)
            return ScriptValue::boolean(true);
    }
    if (right.hasCall && l != &lt) {
        lt = *l;
        l = &lt;
    }
    const ScriptValue& r = evalRead(right, rt);
    if (op == TokenKind::Plus && l == &lt && lt.kind == Kind::String && r.isText()) {
        // Joining onto a temporary: append in place instead of building a third string.
        const std::size_t rs = r.kind == Kind::Char ? 1 : r.s.size();
        if (lt.s.size() + rs > m_ctx.limits.maxStringLength)
            throw ScriptError{seRangeError, e.position};
        if (r.kind == Kind::Char)
            lt.s.push_back(static_cast<char>(r.i));
        else
            lt.s.append(r.s);
        return lt;
    }
    return binaryValues(e.op, *l, r, e.position);
}

ScriptValue ScriptEvaluator::binaryValues(int opCode, const ScriptValue& l, const ScriptValue& r,
                                          int position) const
{
    const auto op = static_cast<TokenKind>(opCode);
    if (l.kind == Kind::Integer && r.kind == Kind::Integer) {
        const std::int64_t a = l.i;
        const std::int64_t b = r.i;
        if (op == TokenKind::Slash) {
            if (b == 0)
                throw ScriptError{seRangeError, position};
            return ScriptValue::real(static_cast<double>(a) / static_cast<double>(b));
        }
        if (isComparison(opCode))
            return compare(opCode, a, b);
        return ScriptValue::integer(integerOp(opCode, a, b, position));
    }
    if (l.isNumber() && r.isNumber()) {
        const double a = l.asReal();
        const double b = r.asReal();
        switch (op) {
        case TokenKind::Plus:
            return ScriptValue::real(a + b);
        case TokenKind::Minus:
            return ScriptValue::real(a - b);
        case TokenKind::Star:
            return ScriptValue::real(a * b);
        case TokenKind::Slash:
            if (b == 0.0)
                throw ScriptError{seRangeError, position};
            return ScriptValue::real(a / b);
        default:
            if (isComparison(opCode))
                return compare(opCode, a, b);
            throw ScriptError{seTypeMismatch, position};
        }
    }
    if (l.isText() && r.isText()) {
        if (op == TokenKind::Plus) {
            const std::size_t ls = l.kind == Kind::Char ? 1 : l.s.size();
            const std::size_t rs = r.kind == Kind::Char ? 1 : r.s.size();
            if (ls + rs > m_ctx.limits.maxStringLength)
                throw ScriptError{seRangeError, position};
            ScriptValue out = ScriptValue::string({});
            out.s.reserve(ls + rs);
            if (l.kind == Kind::Char)
                out.s.push_back(static_cast<char>(l.i));
            else
                out.s.append(l.s);
            if (r.kind == Kind::Char)
                out.s.push_back(static_cast<char>(r.i));
            else
                out.s.append(r.s);
            return out;
        }
        if (isComparison(opCode)) {
            if (l.kind == Kind::Char && r.kind == Kind::Char)
                return compare(opCode, l.i, r.i);
            // Bytes compare unsigned, as in the user's code page.
            const std::string a = l.text();
            const std::string b = r.text();
            const int c = a.compare(b);
            return compare(opCode, c, 0);
        }
        throw ScriptError{seTypeMismatch, position};
    }
    if (l.kind == Kind::Boolean && r.kind == Kind::Boolean) {
        switch (op) {
        case TokenKind::And:
            return ScriptValue::boolean(l.i && r.i);
        case TokenKind::Or:
            return ScriptValue::boolean(l.i || r.i);
        case TokenKind::Xor:
            return ScriptValue::boolean(l.i != r.i);
        default:
            if (isComparison(opCode))
                return compare(opCode, l.i, r.i);
            break;
        }
    }
    throw ScriptError{seTypeMismatch, position};
}

// ---------------------------------------------------------------- calls

std::size_t ScriptEvaluator::pushTemps(std::size_t n)
{
    // The stack only grows: popped values stay until overwritten, so a call
    // costs no construction or destruction of its argument slots.
    const std::size_t base = m_tempTop;
    if (m_temps.size() < base + n) {
        m_temps.resize(base + n);
        m_argPtrs.resize(base + n);
    }
    m_tempTop = base + n;
    return base;
}

ScriptValue ScriptEvaluator::callHost(const ScriptExpr& e)
{
    const ScriptFunction& f = (*m_ctx.functions)[static_cast<std::size_t>(e.index)];
    const std::size_t n = e.children.size();
    const std::size_t base = pushTemps(n);
    struct Pop {
        std::size_t& top;
        std::size_t base;
        ~Pop() { top = base; }
    } pop{m_tempTop, base};
    const std::size_t references = f.referenceCount;

    std::size_t lastCall = 0; // arguments before this one may see a call change a variable
    for (std::size_t k = 0; k < n; ++k)
        if (e.children[k]->hasCall)
            lastCall = k;

    // By-value arguments first. A stored value that already has the declared
    // type is handed over in place, unless a later argument may change it or
    // the callee also gets a variable by reference.
    for (std::size_t k = 0; k < n; ++k) {
        const ScriptExpr& arg = *e.children[k];
        m_argPtrs[base + k] = nullptr;
        if (references != 0 && f.byReference[k])
            continue;
        if (references == 0 && k >= lastCall && (arg.kind == ExprKind::Global || arg.kind == ExprKind::Local)) {
            ScriptValue& stored = variable(arg).get();
            if (fitsDirectly(stored, f.params[k])) {
                m_argPtrs[base + k] = &stored;
                continue;
            }
        }
        if (arg.kind == ExprKind::Literal && fitsDirectly(arg.literal, f.params[k])) {
            m_argPtrs[base + k] = const_cast<ScriptValue*>(&arg.literal); // read-only: not by reference
            continue;
        }
        // Evaluate first: a nested call may grow m_temps and move its elements.
        ScriptValue value = eval(arg);
        convertScriptValueInPlace(value, f.params[k], arg.position);
        m_temps[base + k] = std::move(value);
    }

    // By-reference arguments: place the indices, then take the places.
    std::vector<Path> paths;
    if (references != 0) {
        paths.resize(references);
        std::size_t r = 0;
        for (std::size_t k = 0; k < n; ++k)
            if (f.byReference[k])
                collectPath(*e.children[k], paths[r++]);
        r = 0;
        for (std::size_t k = 0; k < n; ++k) {
            if (!f.byReference[k])
                continue;
            ScriptValue* place = walk(paths[r], paths[r].count, e.children[k]->position);
            if (!fitsDirectly(*place, f.params[k]) &&
                !(place->kind == Kind::Integer && f.params[k].isInteger()))
                throw ScriptError{seTypeMismatch, e.children[k]->position};
            if (references == 1) {
                m_argPtrs[base + k] = place;
            } else {
                // Several places could overlap (an array and one of its
                // elements): the callee works on copies, written back after.
                m_temps[base + k] = *place;
            }
            ++r;
        }
    }
    for (std::size_t k = 0; k < n; ++k)
        if (!m_argPtrs[base + k])
            m_argPtrs[base + k] = &m_temps[base + k];

    ScriptCall call(*m_ctx.script, f, m_argPtrs.data() + base, static_cast<int>(n), e.position);
    if (f.callback) {
        if (const int code = f.callback(call))
            throw ScriptError{code, e.position};
    }
    if (references != 0) {
        std::size_t r = 0;
        for (std::size_t k = 0; k < n; ++k) {
            if (!f.byReference[k])
                continue;
            ScriptValue& changed = *m_argPtrs[base + k];
            checkString(changed, e.position);
            if (references > 1)
                *walk(paths[r], paths[r].count, e.position) = std::move(changed);
            ++r;
        }
    }
    if (f.result.code == tcNone)
        return {};
    if (!call.hasResult())
        return ScriptValue::defaultOf(f.result);
    ScriptValue result = std::move(call.result());
    checkString(result, e.position);
    convertScriptValueInPlace(result, f.result, e.position);
    return result;
}

ScriptValue ScriptEvaluator::callScript(const ScriptExpr& e)
{
    const ScriptRoutine& routine = m_ctx.program->routines[static_cast<std::size_t>(e.index)];
    if (m_callDepth >= m_ctx.limits.maxCallDepth)
        throw ScriptError{seOutOfRange, e.position};
    const std::size_t n = routine.params.size();
    const std::size_t base = pushTemps(n);
    struct Pop {
        std::size_t& top;
        std::size_t base;
        ~Pop() { top = base; }
    } pop{m_tempTop, base};

    for (std::size_t k = 0; k < n; ++k) {
        if (routine.params[k].byReference)
            continue;
        ScriptValue value = eval(*e.children[k]);
        convertScriptValueInPlace(value, *routine.params[k].type, e.children[k]->position);
        m_temps[base + k] = std::move(value);
    }

    // VAR arguments: a whole variable is shared; an array element is copied in
    // and written back, since the callee may resize the array it lives in.
    std::vector<Path> paths;
    std::vector<ScriptValue> copies;
    std::vector<ScriptValue*> places;
    if (routine.hasVarParams) {
        paths.resize(n);
        copies.resize(n);
        places.resize(n, nullptr);
        for (std::size_t k = 0; k < n; ++k)
            if (routine.params[k].byReference)
                collectPath(*e.children[k], paths[k]);
        for (std::size_t k = 0; k < n; ++k) {
            if (!routine.params[k].byReference)
                continue;
            ScriptValue* place = walk(paths[k], paths[k].count, e.children[k]->position);
            const ScriptType& type = *routine.params[k].type;
            if (!fitsDirectly(*place, type) && !(place->kind == Kind::Integer && type.isInteger()))
                throw ScriptError{seTypeMismatch, e.children[k]->position};
            if (paths[k].count > 0) {
                copies[k] = *place;
                place = &copies[k];
            }
            places[k] = place;
        }
    }

    const std::size_t depth = static_cast<std::size_t>(m_callDepth) + 1;
    if (m_frames.size() <= depth)
        m_frames.push_back(std::make_unique<Frame>());
    Frame& frame = *m_frames[depth];
    frame.resize(routine.localTypes.size());
    for (std::size_t k = 0; k < frame.size(); ++k) {
        Slot& slot = frame[k];
        slot.ref = nullptr;
        if (k < n && routine.params[k].byReference)
            slot.ref = places[k];
        else if (k < n)
            slot.value = std::move(m_temps[base + k]);
        else
            slot.value = ScriptValue::defaultOf(*routine.localTypes[k]);
    }

    Frame* caller = m_frame;
    struct Restore {
        ScriptEvaluator& self;
        Frame* caller;
        ~Restore()
        {
            self.m_frame = caller;
            --self.m_callDepth;
        }
    } restore{*this, caller};
    m_frame = &frame;
    ++m_callDepth;
    exec(*routine.body);

    if (routine.hasVarParams)
        for (std::size_t k = 0; k < n; ++k)
            if (routine.params[k].byReference && paths[k].count > 0)
                *walk(paths[k], paths[k].count, e.position) = std::move(copies[k]);
    if (routine.resultSlot < 0)
        return {};
    return std::move(frame[static_cast<std::size_t>(routine.resultSlot)].value);
}
