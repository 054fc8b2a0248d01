#include "platform/core/regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace {

// The JIT's default stack (32 KB on the machine stack) runs out on a template
// block of about a thousand bytes. Each thread gets a stack that grows on
// demand up to kJitStackMax; past that the interpreter, which keeps its
// backtracking on the heap, finishes the match.
constexpr PCRE2_SIZE kJitStackStart = 32 * 1024;
constexpr PCRE2_SIZE kJitStackMax = 64 * 1024 * 1024;

struct MatchResources {
    pcre2_jit_stack* stack = nullptr;
    pcre2_match_context* context = nullptr;
    MatchResources()
    {
        context = pcre2_match_context_create(nullptr);
        stack = pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr);
        if (context && stack)
            pcre2_jit_stack_assign(context, nullptr, stack);
    }
    ~MatchResources()
    {
        pcre2_jit_stack_free(stack);
        pcre2_match_context_free(context);
    }
    MatchResources(const MatchResources&) = delete;
    MatchResources& operator=(const MatchResources&) = delete;
};

pcre2_match_context* threadMatchContext()
{
    thread_local MatchResources resources;
    return resources.context;
}

std::string pcreMessage(int code)
{
    PCRE2_UCHAR buffer[256];
    if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0)
        return "PCRE2 error " + std::to_string(code);
    return reinterpret_cast<const char*>(buffer);
}

} // namespace

struct Regex::Impl {
    pcre2_code* code = nullptr;
    ~Impl() { pcre2_code_free(code); }
};

std::string Regex::Match::group(std::string_view subject, std::size_t index) const
{
    if (index >= groups.size() || groups[index].first == npos)
        return {};
    return std::string(subject.substr(groups[index].first, groups[index].second - groups[index].first));
}

Regex::Regex(std::string_view pattern) : m_impl(std::make_unique<Impl>())
{
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    m_impl->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                 PCRE2_DOTALL | PCRE2_DOLLAR_ENDONLY, &errorCode, &errorOffset, nullptr);
    if (!m_impl->code) {
        m_error = pcreMessage(errorCode);
        m_errorOffset = errorOffset;
        return;
    }
    // JIT is an optimisation only; the interpreter takes over where it is unavailable.
    pcre2_jit_compile(m_impl->code, PCRE2_JIT_COMPLETE);
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

bool Regex::isValid() const
{
    return m_impl && m_impl->code;
}

Regex::Match Regex::find(std::string_view subject, std::size_t from) const
{
    Match result;
    if (!isValid() || from > subject.size())
        return result;
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(m_impl->code, nullptr);
    if (!data)
        throw Error(PCRE2_ERROR_NOMEMORY, pcreMessage(PCRE2_ERROR_NOMEMORY));
    const auto text = reinterpret_cast<PCRE2_SPTR>(subject.data());
    int rc = pcre2_match(m_impl->code, text, subject.size(), from, 0, data, threadMatchContext());
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT)
        rc = pcre2_match(m_impl->code, text, subject.size(), from, PCRE2_NO_JIT, data, nullptr);
    if (rc < 0 && rc != PCRE2_ERROR_NOMATCH) {
        pcre2_match_data_free(data);
        throw Error(rc, pcreMessage(rc));
    }
    if (rc > 0) {
        result.found = true;
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
        const uint32_t count = pcre2_get_ovector_count(data);
        result.groups.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            const PCRE2_SIZE s = ovector[2 * i];
            const PCRE2_SIZE e = ovector[2 * i + 1];
            if (s == PCRE2_UNSET || (i > 0 && static_cast<int>(i) >= rc))
                result.groups.emplace_back(npos, npos);
            else
                result.groups.emplace_back(s, e);
        }
    }
    pcre2_match_data_free(data);
    return result;
}

std::vector<Regex::Match> Regex::findAll(std::string_view subject) const
{
    std::vector<Match> all;
    std::size_t from = 0;
    while (from <= subject.size()) {
        Match m = find(subject, from);
        if (!m.found)
            break;
        const std::size_t next = m.end() > m.start() ? m.end() : m.end() + 1;
        all.push_back(std::move(m));
        from = next;
    }
    return all;
}

std::string Regex::replaceAll(std::string_view subject, std::string_view replacement) const
{
    std::string out;
    std::size_t copied = 0;
    for (const Match& m : findAll(subject)) {
        out.append(subject.substr(copied, m.start() - copied));
        out.append(replacement);
        copied = m.end();
    }
    out.append(subject.substr(copied));
    return out;
}

std::string Regex::replaceText(std::string_view subject, std::string_view needle, std::string_view replacement)
{
    if (needle.empty())
        return std::string(subject);
    std::string out;
    out.reserve(subject.size());
    std::size_t copied = 0;
    for (std::size_t at = subject.find(needle); at != std::string_view::npos; at = subject.find(needle, copied)) {
        out.append(subject.substr(copied, at - copied)).append(replacement);
        copied = at + needle.size();
    }
    out.append(subject.substr(copied));
    return out;
}
