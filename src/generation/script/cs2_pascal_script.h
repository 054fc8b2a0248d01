#pragma once

#include "generation/script/script_call.h"
#include "generation/script/script_error.h"
#include "generation/script/script_function.h"
#include "generation/script/script_limits.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct ScriptProgram;

// The template script interpreter: a Pascal subset, parsed once per load into
// a tree and then run. The host extends it with functions declared by a
// declaration string ("8 GETTITLE", "0 DELETE !S 8 I1 6 I2 6", ...).
//
// Use: set the unit callback (it registers the host's functions when the unit
// "SYSTEM" is loaded, after registerStandardFunctions()), then load() and run()
// each script; errorCode()/errorPosition() tell how it went.
//
// requestCancel() may be called from any thread or from a callback: the run
// stops at its next statement with seCancelled. The request stays until
// clearCancel(), so every later run stops at once too.
class TCs2PascalScript {
public:
    using HostCallback = ScriptFunction::Callback;
    // Called for "SYSTEM" at every load and for each unit of a USES clause;
    // returns an error code (0 to accept the unit).
    using UnitCallback = std::function<int(TCs2PascalScript&, const std::string& unitName)>;
    // Called before each statement; a non-zero result stops the run with that code.
    using StatementCallback = std::function<int(TCs2PascalScript&)>;

    TCs2PascalScript();
    ~TCs2PascalScript();
    TCs2PascalScript(const TCs2PascalScript&) = delete;
    TCs2PascalScript& operator=(const TCs2PascalScript&) = delete;

    void setUnitCallback(UnitCallback callback) { m_unitCallback = std::move(callback); }
    void setStatementCallback(StatementCallback callback) { m_statementCallback = std::move(callback); }

    // Adds a host function. False when the declaration is malformed or the
    // name is already registered (the first registration is kept).
    bool registerFunction(std::string_view declaration, HostCallback callback);
    // The functions of the unit "SYSTEM" (STRGET, COPY, POS, LENGTH, ...).
    void registerStandardFunctions();
    bool isRegistered(std::string_view name) const;

    // Resets, registers the functions through the unit callback and parses the
    // script. False on a syntax error (see errorCode/errorPosition).
    bool load(std::string_view script);
    // Runs the loaded script. False on any error, including a load that failed.
    bool run();

    int errorCode() const { return m_errorCode; }
    // Byte offset of the error in the script text; -1 when there is none.
    int errorPosition() const { return m_errorPosition; }
    std::string errorMessage() const { return scriptErrorMessage(m_errorCode); }
    static std::string errorMessage(int code) { return scriptErrorMessage(code); }

    void requestCancel() { m_cancel.store(true); }
    void clearCancel() { m_cancel.store(false); }
    bool cancelRequested() const { return m_cancel.load(); }

    void setLimits(const ScriptLimits& limits) { m_limits = limits; }
    const ScriptLimits& limits() const { return m_limits; }

private:
    void setError(int code, int position);

    UnitCallback m_unitCallback;
    StatementCallback m_statementCallback;
    std::vector<ScriptFunction> m_functions;
    std::unordered_map<std::string, int> m_functionIndex;
    // The previous load's table: a host registers the same functions in the
    // same order at every load, so their parsed declarations are reused.
    std::vector<ScriptFunction> m_previous;
    bool m_reusing = false; // m_functionIndex still maps the previous table's names
    std::unique_ptr<ScriptProgram> m_program;
    ScriptLimits m_limits;
    std::atomic<bool> m_cancel{false};
    int m_errorCode = seNoError;
    int m_errorPosition = -1;
};
