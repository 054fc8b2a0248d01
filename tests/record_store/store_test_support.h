#pragma once

#include "record_store/store_hooks.h"
#include "record_store/table_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A fresh directory per test, removed afterwards.
class TempDir {
public:
    TempDir()
    {
        static std::atomic<int> serial{0};
        m_path = std::filesystem::temp_directory_path() /
                 ("zephlon_rs_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string file(const std::string& name) const { return (m_path / name).string(); }
    std::string dir() const { return m_path.string() + "/"; }

private:
    std::filesystem::path m_path;
};

inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A table file image from its plain content: scrambled, then a plain CR LF.
inline std::string fileImage(std::string content)
{
    ScrambleBytes(content.data(), content.size());
    return content + "\r\n";
}

// Hooks that record what the store shows and answer from a queue (Cancel
// when the queue is empty); the exit hook records instead of ending the test.
struct ScriptedHooks {
    struct Shown {
        std::string text;
        StoreHooks::Kind kind;
        StoreHooks::Buttons buttons;
    };
    std::vector<Shown> shown;
    std::deque<StoreHooks::Answer> answers;
    std::vector<int> exits;
    std::vector<std::string> reports;

    ScriptedHooks()
    {
        StoreHooks hooks;
        hooks.prompt = [this](const std::string& text, StoreHooks::Kind kind, StoreHooks::Buttons buttons) {
            shown.push_back({text, kind, buttons});
            if (buttons == StoreHooks::Buttons::Ok)
                return StoreHooks::Answer::Ok;
            if (answers.empty())
                return StoreHooks::Answer::Cancel;
            StoreHooks::Answer answer = answers.front();
            answers.pop_front();
            return answer;
        };
        hooks.exitProgram = [this](int code) { exits.push_back(code); };
        hooks.reportToSupport = [this](const std::string& text) { reports.push_back(text); };
        setStoreHooks(std::move(hooks));
    }
    ~ScriptedHooks() { resetStoreHooks(); }

    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const auto& s : shown)
            out.push_back(s.text);
        return out;
    }
};
