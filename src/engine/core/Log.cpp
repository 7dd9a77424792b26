/*
 * Sends each log line to stderr, an optional file and the registered captures, all under one mutex
 * in a shared state. Captures register on construction and leave on destruction, and their queries
 * take the same mutex as Write because another thread may be appending. The mutex is not
 * recursive, so code that holds it must not log.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace Engine::Log {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel consoleLevel = LogLevel::Info;
    std::ofstream file;
    std::vector<Capture*> captures;
};

LogState& State()
{
    // Built on first use, so logging also works from the initialisers of other static objects.
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

} // namespace

void Write(LogLevel level, std::string_view message)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // The precision bounds the read, because a string_view need not end in a null character.
    if (level >= state.consoleLevel)
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    if (state.file.is_open()) {
        state.file << '[' << LevelName(level) << "] " << message << '\n';
        // Flushed per line, so that lines do not sit in the stream's buffer if the program
        // crashes.
        state.file.flush();
    }
    for (Capture* capture : state.captures)
        capture->Add(level, message);
}

void SetConsoleLevel(LogLevel level)
{
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

bool SetFile(const std::string& path)
{
    {
        LogState& state = State();
        // The enclosing block releases this lock before the Error call below, whose Write takes it
        // again and would deadlock.
        std::lock_guard lock(state.mutex);
        if (state.file.is_open())
            state.file.close();
        if (path.empty())
            return true;
        // With an error code, a folder that cannot be created does not throw; the open below then
        // decides the result.
        std::error_code ec;
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        if (!parent.empty())
            std::filesystem::create_directories(parent, ec);
        state.file.open(path, std::ios::app);
        if (state.file.is_open())
            return true;
    }
    Error("Log: cannot write the log file " + path);
    return false;
}

Capture::Capture()
{
    std::lock_guard lock(State().mutex);
    State().captures.push_back(this);
}

Capture::~Capture()
{
    std::lock_guard lock(State().mutex);
    auto& list = State().captures;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Takes no lock, because Write calls it with the mutex already held.
void Capture::Add(LogLevel level, std::string_view message)
{
    m_entries.push_back({level, std::string(message)});
}

std::vector<Entry> Capture::Entries() const
{
    std::lock_guard lock(State().mutex);
    // Copied while locked, so the caller can read the list while other threads log.
    return m_entries;
}

bool Capture::Contains(std::string_view text) const
{
    std::lock_guard lock(State().mutex);
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.message.find(text) != std::string::npos; });
}

bool Capture::Contains(LogLevel level, std::string_view text) const
{
    std::lock_guard lock(State().mutex);
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

std::size_t Capture::Count(LogLevel level) const
{
    std::lock_guard lock(State().mutex);
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.level == level; }));
}

void Capture::Clear()
{
    std::lock_guard lock(State().mutex);
    m_entries.clear();
}

} // namespace Engine::Log
