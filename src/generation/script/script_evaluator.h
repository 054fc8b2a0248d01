#pragma once

#include "generation/script/script_ast.h"
#include "generation/script/script_function.h"
#include "generation/script/script_limits.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TCs2PascalScript;

// Runs a parsed program. Every failure is thrown as ScriptError; the caller
// keeps whatever the host functions produced before it.
class ScriptEvaluator {
public:
    struct Context {
        const ScriptProgram* program = nullptr;
        const std::vector<ScriptFunction>* functions = nullptr;
        TCs2PascalScript* script = nullptr;
        const std::atomic<bool>* cancel = nullptr;
        const std::function<int(TCs2PascalScript&)>* statementCallback = nullptr;
        ScriptLimits limits;
    };

    explicit ScriptEvaluator(const Context& context);
    ~ScriptEvaluator();
    void runMain();

private:
    struct Slot {
        ScriptValue value;
        ScriptValue* ref = nullptr; // VAR parameters point at the caller's variable
        ScriptValue& get() { return ref ? *ref : value; }
    };
    using Frame = std::vector<Slot>;
    struct Path;

    void checkpoint(int position);
    void exec(const ScriptStmt& s);
    void execFor(const ScriptStmt& s);
    void execCase(const ScriptStmt& s);
    bool condition(const ScriptExpr& e);

    ScriptValue eval(const ScriptExpr& e);
    const ScriptValue& evalRead(const ScriptExpr& e, ScriptValue& tmp);
    const ScriptValue& readIndex(const ScriptExpr& e, ScriptValue& tmp);
    std::int64_t evalInteger(const ScriptExpr& e);
    std::int64_t evalInt(const ScriptExpr& e);
    std::int64_t integerOp(int op, std::int64_t a, std::int64_t b, int position) const;
    ScriptValue unary(const ScriptExpr& e);
    ScriptValue binary(const ScriptExpr& e);
    ScriptValue binaryValues(int op, const ScriptValue& l, const ScriptValue& r, int position) const;
    std::size_t pushTemps(std::size_t n);
    ScriptValue callHost(const ScriptExpr& e);
    ScriptValue callScript(const ScriptExpr& e);

    Slot& variable(const ScriptExpr& e);
    void collectPath(const ScriptExpr& e, Path& path);
    ScriptValue* walk(Path& path, std::size_t steps, int position);
    void assignStatement(const ScriptStmt& s);
    void assign(const ScriptExpr& target, ScriptValue&& value, int position);
    void checkString(const ScriptValue& v, int position) const;

    Context m_ctx;
    std::vector<Slot> m_globals;
    std::vector<std::unique_ptr<Frame>> m_frames; // one per call depth, reused
    Frame* m_frame = nullptr;
    int m_callDepth = 0;
    int m_evalDepth = 0;
    std::vector<ScriptValue> m_temps;   // argument values of calls being made
    std::vector<ScriptValue*> m_argPtrs;
    std::size_t m_tempTop = 0;
};
