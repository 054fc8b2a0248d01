#pragma once

#include "generation/script/script_value.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

// The tree a script is parsed into once; the evaluator walks it. Names are
// resolved while parsing, so a variable is a slot index and a call a function
// index: nothing is looked up by name at run time.

enum class ExprKind : std::uint8_t {
    Literal,
    Global,     // index: global slot
    Local,      // index: slot of the running routine's frame
    Index,      // children[0][children[1]]
    Unary,      // op: Minus, Not, Plus
    Binary,     // op: the operator token
    CallHost,   // index: host function
    CallScript, // index: script routine
};

struct ScriptExpr {
    ExprKind kind = ExprKind::Literal;
    std::uint8_t op = 0;  // TokenKind of the operator
    bool hasCall = false; // a call somewhere below: its side effects may change variables
    bool isInteger = false; // always gives an Integer: evaluated without building values
    int position = 0;
    int index = 0;
    int depth = 1;        // height of the subtree, bounded while parsing
    const ScriptType* type = nullptr; // declared type of a variable reference
    ScriptValue literal;
    std::vector<std::unique_ptr<ScriptExpr>> children;
};
using ScriptExprPtr = std::unique_ptr<ScriptExpr>;

enum class StmtKind : std::uint8_t { Empty, Assign, Call, Block, If, Case, For, While, Repeat };

struct ScriptStmt;
using ScriptStmtPtr = std::unique_ptr<ScriptStmt>;

struct ScriptCaseBranch {
    std::vector<ScriptExprPtr> labels;
    ScriptStmtPtr statement;
};

struct ScriptStmt {
    StmtKind kind = StmtKind::Empty;
    bool downto = false;
    int position = 0;
    // Assign: target := value. For: target := value TO/DOWNTO limit. If, While,
    // Repeat: value is the condition. Case: value is the selector. Call: value.
    ScriptExprPtr target;
    ScriptExprPtr value;
    ScriptExprPtr limit;
    // Block and Repeat: the statements. If: then, else (may be null).
    // For, While: the body. Case: the else statements.
    std::vector<ScriptStmtPtr> body;
    std::vector<ScriptCaseBranch> branches;
};

struct ScriptParam {
    const ScriptType* type = nullptr;
    bool byReference = false;
};

struct ScriptRoutine {
    std::string name;
    bool isFunction = false;
    bool hasVarParams = false;
    std::vector<ScriptParam> params;            // slots 0 .. params-1
    std::vector<const ScriptType*> localTypes;  // every slot of the frame, params included
    int resultSlot = -1;                        // functions: the RESULT slot
    ScriptStmtPtr body;                         // null until the body is parsed
};

struct ScriptProgram {
    std::deque<ScriptType> types; // owns every declared type; deque keeps addresses stable
    std::vector<const ScriptType*> globalTypes;
    std::vector<ScriptValue> globalInitial; // constants hold their value, variables their zero
    std::deque<ScriptRoutine> routines;
    ScriptStmtPtr main;
    bool missingPeriod = false;
    int periodPosition = -1;
};
