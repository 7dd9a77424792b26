#pragma once
// The key-value preference store: text and integer entries kept in prefs.json in the preference
// directory. Saving replaces the file atomically (temporary file, flush, rename, flush of the
// directory) and keeps the previous good file as prefs.json.bak. A damaged file is logged, the
// backup is used instead, and the damaged file stays untouched until the next successful save.
// A lock file refuses a second running instance on the same directory.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Engine {

class PreferenceStore {
public:
    static PreferenceStore& Instance();

    PreferenceStore() = default;
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    enum class OpenResult { OK, LOCKED, UNWRITABLE };
    // Loads the store from `directory` (created when missing) and takes its lock.
    OpenResult Open(const std::filesystem::path& directory);
    // Releases the lock and forgets the entries (without saving).
    void Close();
    bool IsOpen() const { return m_lockFd >= 0; }
    const std::filesystem::path& GetDirectory() const { return m_directory; }

    bool HasKey(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int32_t value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // The text entry of the same key in prefs.json.bak, for recovering an entry that will not parse.
    std::optional<std::string> GetBackupString(const std::string& key) const;

    // Writes every entry to disk. False (and logged) when the file could not be written.
    bool Save();

    // True when prefs.json could not be read at open (the backup or defaults are in use).
    bool WasDamaged() const { return m_damaged; }

private:
    using Value = std::variant<std::string, int32_t>;
    using Entries = std::map<std::string, Value>;

    static std::optional<Entries> ReadFile(const std::filesystem::path& path, bool& existed);

    std::filesystem::path m_directory;
    Entries m_entries;
    int m_lockFd = -1;
    bool m_damaged = false;
};

} // namespace Engine
