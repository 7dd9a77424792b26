#pragma once
// Diagnostic log with levels. Thread safe: advertising callbacks may log from worker threads.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel : int { Debug = 0, Info = 1, Warning = 2, Error = 3 };

namespace Log {

void Write(LogLevel level, std::string_view message);
inline void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
inline void Info(std::string_view message) { Write(LogLevel::Info, message); }
inline void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
inline void Error(std::string_view message) { Write(LogLevel::Error, message); }

// Lines below this level are not printed to stderr (they still reach captures and the log file).
void SetConsoleLevel(LogLevel level);
// Also appends every line to this file (empty path closes it), creating its folder when needed.
// False, with an error line, when the file cannot be opened.
bool SetFile(const std::string& path);

struct Entry {
    LogLevel level;
    std::string message;
};

// Records every line written while it exists; used by tests to check what was logged.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::vector<Entry> Entries() const;
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    std::size_t Count(LogLevel level) const;
    void Clear();

private:
    friend void Write(LogLevel, std::string_view);
    void Add(LogLevel level, std::string_view message);
    std::vector<Entry> m_entries;
};

} // namespace Log
} // namespace Engine
