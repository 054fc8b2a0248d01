#pragma once

#include "generation/script/cs2_pascal_script.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Expands templates whose "<<...>>" blocks are scripts: "<<?expr>>" writes the
// value of an expression, "<<program>>" runs a whole program; what the script
// wrote replaces the block. A block that fails is replaced by what it wrote
// before failing, and the failure goes to the run log; the expansion goes on.
//
// A generator owns one host, adds its own functions with addFunction() (they
// see the generator's state through what the callback captures, and the
// output buffer through output()), then calls expand() per template.
class TemplateHost {
public:
    // The line break of the expression-block wrapper and of WRITELN: reports
    // use CR LF, doorway pages LF CR.
    enum class LineBreak { CrLf, LfCr };
    // FailuresOnly logs failing runs; EveryRun logs every run with its outcome.
    enum class LogStyle { FailuresOnly, EveryRun };

    static constexpr std::string_view kBlockPattern = "<<(\\?)?(([^>]|[^>]>|>[^>])*)>>";
    static constexpr std::string_view kLogMarker = "@@@@@@@@";

    explicit TemplateHost(LineBreak lineBreak = LineBreak::CrLf);
    ~TemplateHost();
    TemplateHost(const TemplateHost&) = delete;
    TemplateHost& operator=(const TemplateHost&) = delete;

    TCs2PascalScript& script() { return m_script; }
    LineBreak lineBreak() const { return m_lineBreak; }
    std::string_view lineBreakText() const { return m_lineBreak == LineBreak::CrLf ? "\r\n" : "\n\r"; }

    // Registered after the standard functions at every load, in the order
    // added; a name already taken keeps its first registration.
    void addFunction(std::string declaration, TCs2PascalScript::HostCallback callback);
    // "0 WRITELN S 8" and "0 WRITE S 8" on the output buffer.
    void addWriteFunctions();
    // The escaping functions a template wraps every inserted value in:
    // EscapeHTML (text between tags), EscapeAttr (a quoted attribute value),
    // EscapeURL (an address for href or src: only http, https, mailto or a
    // relative address, otherwise "#"; unsafe bytes percent-encoded) and
    // EscapeJS (the inside of a JavaScript string literal).
    void addEscapeFunctions();
    static std::string escapeHtml(std::string_view text);
    static std::string escapeUrl(std::string_view url);
    static std::string escapeJs(std::string_view text);

    std::string& output() { return m_output; }
    const std::vector<std::string>& log() const { return m_log; }
    void clearLog() { m_log.clear(); }
    void appendLog(std::string line) { m_log.push_back(std::move(line)); }
    void setLogStyle(LogStyle style) { m_logStyle = style; }
    // WRITE and WRITELN stop a script with a range error beyond this size.
    void setMaxOutputLength(std::size_t bytes) { m_maxOutput = bytes; }
    // Called after each block has run (progress display, pending messages).
    void setBlockCallback(std::function<void()> callback) { m_blockCallback = std::move(callback); }

    // Where expand() writes when set: the text in pieces, in order, and
    // expand() returns nothing. A sink that returns false stops the expansion
    // (see sinkFailed()). Without a sink expand() builds the text in memory.
    using Sink = std::function<bool(std::string_view)>;
    void setSink(Sink sink) { m_sink = std::move(sink); }
    bool sinkFailed() const { return m_sinkFailed; }
    // For host functions that write more than one string may hold: with a
    // sink, what the block wrote so far and then `piece` go out at once;
    // without one, `piece` joins the output buffer. A script error code, or 0.
    int stream(std::string_view piece);

    // The first size limit a block ran into (a host function's result or the
    // output buffer too large), for the caller to fail the run on; empty when
    // none was reached.
    const std::string& limitReached() const { return m_limitReached; }
    void noteLimit(std::string what)
    {
        if (m_limitReached.empty())
            m_limitReached = std::move(what);
    }

    // Empties the output buffer, loads and runs one script, logs it. True when
    // it ran without error; the buffer holds what it wrote either way.
    bool runScript(std::string_view script);
    // Expands every block of a template text. Throws Regex::Error when the
    // block pattern cannot finish a match: the caller fails the page rather
    // than copy the rest of the template as raw text.
    std::string expand(std::string_view text);

    // The program run for an expression block: begin, Write(body), end.
    std::string expressionScript(std::string_view body) const;
    static std::size_t countBlocks(std::string_view text);

private:
    int onUnit(const std::string& name);
    int write(std::string_view text);

    struct Registration {
        std::string declaration;
        TCs2PascalScript::HostCallback callback;
    };

    TCs2PascalScript m_script;
    LineBreak m_lineBreak;
    LogStyle m_logStyle = LogStyle::FailuresOnly;
    std::vector<Registration> m_functions;
    std::string m_output;
    std::vector<std::string> m_log;
    std::size_t m_maxOutput = 256u << 20;
    std::function<void()> m_blockCallback;
    Sink m_sink;
    bool m_sinkFailed = false;
    std::string m_limitReached;
};
