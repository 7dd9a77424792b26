#pragma once
// The key-value preference store: text and integer entries kept in prefs.json in the preference
// directory. Saving replaces the file atomically (temporary file, flush, rename, flush of the
// directory) and keeps the previous file as prefs.json.bak, itself replaced atomically, and only
// when that previous file loaded cleanly. A damaged file is logged, the backup is used instead, and
// the damaged file stays untouched until the next successful save. A file is read only when it is
// a regular file of at most 64 MB (a FIFO, a device, a folder or a link to nothing is damaged, with
// that reason). What counts as a damaged entry beyond that is the save store's rule (Save::LoadData).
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

    // What an entry holds. OTHER is a value of neither kind (an array, a float, ...), logged as
    // damaged at open: a damaged entry for its reader, and left out of the next save.
    enum class EntryKind { NONE, TEXT, INTEGER, OTHER };
    EntryKind GetKind(const std::string& key) const;

    bool HasKey(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int32_t value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // The entry of the same key in prefs.json.bak, for recovering an entry that will not read.
    std::optional<std::string> GetBackupString(const std::string& key) const;
    std::optional<int32_t> GetBackupInt(const std::string& key) const;
    bool BackupHasKey(const std::string& key) const;

    // The loaded file turned out damaged as a whole (it holds nothing the game keeps, say): the
    // backup's entries replace it, when the backup reads. Logged with the reason.
    bool UseBackup(const std::string& reason);
    // An entry of the loaded file did not read: that file must not become the backup.
    void MarkDamaged() { m_damaged = true; }

    // Writes every entry to disk. False (and logged) when the file could not be written.
    bool Save();

    // True when the file loaded at open was not clean (damaged, or an entry that did not read):
    // the backup is then left as it is by the next save.
    bool WasDamaged() const { return m_damaged; }

private:
    struct Other {};
    using Value = std::variant<std::string, int32_t, Other>;
    using Entries = std::map<std::string, Value>;
    struct FileRead {
        enum class Status { ABSENT, DAMAGED, OK } status = Status::ABSENT;
        Entries entries;
        std::string reason;
    };

    static FileRead ReadFile(const std::filesystem::path& path);
    const Entries* GetBackupEntries() const;
    const Value* FindBackup(const std::string& key) const;
    bool LoadBackup();
    void CheckOtherEntries();

    std::filesystem::path m_directory;
    Entries m_entries;
    int m_lockFd = -1;
    bool m_damaged = false;
    mutable std::optional<FileRead> m_backup; // read on first use
};

} // namespace Engine
