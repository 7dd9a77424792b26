/*
 * Keeps the preferences in a map in memory, filled from JSON at Open and written back as a whole
 * by Save. Open takes the directory lock first, then reads the main file and falls back to the
 * backup when that file is damaged or missing. Setters and deletes touch only the map, so changes
 * not followed by Save are lost at Close. The damaged flag links loading to saving: while it is
 * set, the next save leaves the existing backup alone. Backup contents are read lazily and cached
 * until Open, Close or a successful Save drops them.
 */
#include "engine/platform/PreferenceStore.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PreferenceStoreJson.h"
#include "engine/platform/RegularFile.h"

namespace Engine {
namespace {

constexpr const char* kFileName = "prefs.json";
constexpr const char* kBackupName = "prefs.json.bak";
// The lock needs a file of its own: a save renames a new file over prefs.json, and a lock held on
// the replaced file would not cover the new one.
constexpr const char* kLockName = "prefs.lock";
// The game writes well under a megabyte; a file far beyond that is not one of its saves.
constexpr std::uintmax_t kMaxFileSize = 64u << 20;

} // namespace

PreferenceStore& PreferenceStore::Instance()
{
    static PreferenceStore store;
    return store;
}

// Releases the lock but does not save.
PreferenceStore::~PreferenceStore() { Close(); }

// Parses one file into entries without touching the store, so the main file and the backup go
// through the same checks. An absent file is told apart from a damaged one, because only the
// latter carries a reason.
PreferenceStore::FileRead PreferenceStore::ReadFile(const std::filesystem::path& path)
{
    FileRead read;
    RegularFile::Content content = RegularFile::Read(path, kMaxFileSize);
    if (content.status == RegularFile::Content::Status::ABSENT)
        return read;
    // Set ahead of the checks so that every early return below reports damage; only the last step
    // turns it into OK.
    read.status = FileRead::Status::DAMAGED;
    if (content.status == RegularFile::Content::Status::REFUSED) {
        read.reason = std::move(content.reason);
        return read;
    }
    if (content.text.empty()) {
        read.reason = "empty";
        return read;
    }
    auto doc = PreferenceJson::Parse<nlohmann::json>(content.text, read.reason);
    if (!doc)
        return read;
    if (!doc->is_object()) {
        read.reason = std::string("not a JSON object but ") + doc->type_name();
        return read;
    }
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        const auto& value = it.value();
        if (value.is_string()) {
            // Text is taken as it is; numbers are range-checked below, and any other JSON value,
            // such as true, null or 1.5, becomes Other without failing the file.
            read.entries[it.key()] = value.get<std::string>();
        } else if (value.is_number_integer()) {
            // An unsigned value above INT64_MAX would read as a negative int64.
            const bool fits = value.is_number_unsigned()
                                  ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                                  : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                        value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
            // One integer outside 32 bits rejects the whole file: 2147483647 is kept, 2147483648
            // is not. Entries gathered so far stay in the result, but callers use them only when
            // the status is OK.
            if (!fits) {
                read.reason = "the integer entry \"" + it.key() + "\" is out of range";
                return read;
            }
            read.entries[it.key()] = static_cast<int32_t>(value.get<int64_t>());
        } else {
            read.entries[it.key()] = Other{};
        }
    }
    read.status = FileRead::Status::OK;
    return read;
}

PreferenceStore::OpenResult PreferenceStore::Open(const std::filesystem::path& directory)
{
    // The old lock must go first: flock treats a second descriptor on the same file as a rival
    // even within one process, so reopening the same directory would answer LOCKED.
    Close();
    std::error_code ec;
    // A failure here is not reported by itself; it shows when the lock file cannot be opened.
    std::filesystem::create_directories(directory, ec);
    const auto lockPath = directory / kLockName;
    // Close-on-exec keeps a launched program from inheriting the descriptor, which would hold the
    // lock after this process ends.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Preferences: cannot open " + lockPath.string() + ": " + std::strerror(errno));
        return OpenResult::UNWRITABLE;
    }
    // Non-blocking, so a second instance is told at once instead of waiting for the first to quit.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        Log::Error("Preferences: " + directory.string() + " is in use by another running instance");
        return OpenResult::LOCKED;
    }
    // From here on the store counts as open. The state is cleared before reading, since UseBackup
    // and the lazy backup read depend on the new directory and an empty cache.
    m_lockFd = fd;
    m_directory = directory;
    m_entries.clear();
    m_damaged = false;
    m_backup.reset();

    const auto file = directory / kFileName;
    FileRead read = ReadFile(file);
    switch (read.status) {
    case FileRead::Status::OK:
        m_entries = std::move(read.entries);
        break;
    case FileRead::Status::DAMAGED:
        UseBackup(read.reason);
        break;
    case FileRead::Status::ABSENT:
        // Only ever the case before the first save, unless the file was deleted by hand.
        if (GetBackupEntries()) {
            Log::Warning("Preferences: " + file.string() + " is missing; using the backup");
            LoadBackup();
        }
        break;
    }
    // Runs after either source was loaded, so an odd entry that came from the backup is also
    // logged and sets the damaged flag.
    CheckOtherEntries();
    return OpenResult::OK;
}

void PreferenceStore::Close()
{
    if (m_lockFd >= 0) {
        ::flock(m_lockFd, LOCK_UN);
        ::close(m_lockFd);
        // Marks the store as closed, which makes a second Close harmless and Save refuse.
        m_lockFd = -1;
    }
    m_entries.clear();
    m_damaged = false;
    m_backup.reset();
}

// Returns null unless the backup read as OK. A failed or absent read is cached too, so repeated
// lookups do not go back to disk. The pointer is valid until the cache is reset.
const PreferenceStore::Entries* PreferenceStore::GetBackupEntries() const
{
    if (m_directory.empty())
        return nullptr;
    if (!m_backup)
        m_backup = ReadFile(m_directory / kBackupName);
    return m_backup->status == FileRead::Status::OK ? &m_backup->entries : nullptr;
}

const PreferenceStore::Value* PreferenceStore::FindBackup(const std::string& key) const
{
    const Entries* entries = GetBackupEntries();
    if (!entries)
        return nullptr;
    const auto it = entries->find(key);
    return it == entries->end() ? nullptr : &it->second;
}

bool PreferenceStore::LoadBackup()
{
    const Entries* entries = GetBackupEntries();
    if (!entries)
        return false;
    // Copied rather than moved, because the cached backup still answers the per-key backup
    // lookups.
    m_entries = *entries;
    return true;
}

bool PreferenceStore::UseBackup(const std::string& reason)
{
    const auto file = m_directory / kFileName;
    Log::Error("Preferences: " + file.string() + " is damaged (" + reason + "); trying the backup");
    // Stays set even when the backup loads: the damaged file is still on disk, and the next save
    // must not put it in place of the good backup.
    m_damaged = true;
    if (LoadBackup()) {
        Log::Warning("Preferences: restored from " + (m_directory / kBackupName).string());
        return true;
    }
    // A backup that does not exist adds no reason; only a damaged one does.
    const std::string why = m_backup && m_backup->status == FileRead::Status::DAMAGED ? " (" + m_backup->reason + ")" : "";
    Log::Error("Preferences: no usable backup" + why + "; starting from defaults");
    // Needed when a caller rejects a file that had loaded: its entries would otherwise survive.
    m_entries.clear();
    return false;
}

void PreferenceStore::CheckOtherEntries()
{
    for (const auto& [key, value] : m_entries)
        if (std::holds_alternative<Other>(value)) {
            Log::Error("Preferences: the entry \"" + key + "\" is damaged (neither a text nor an integer)");
            m_damaged = true;
        }
}

PreferenceStore::EntryKind PreferenceStore::GetKind(const std::string& key) const
{
    const auto it = m_entries.find(key);
    if (it == m_entries.end())
        return EntryKind::NONE;
    if (std::holds_alternative<std::string>(it->second))
        return EntryKind::TEXT;
    if (std::holds_alternative<int32_t>(it->second))
        return EntryKind::INTEGER;
    return EntryKind::OTHER;
}

bool PreferenceStore::HasKey(const std::string& key) const { return m_entries.count(key) != 0; }

// An entry of another kind gives the default as well; nothing is converted, so the integer 5 does
// not read as "5". GetKind tells the cases apart.
std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const
{
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return defaultValue;
    if (const auto* text = std::get_if<std::string>(&it->second))
        return *text;
    return defaultValue;
}

int32_t PreferenceStore::GetInt(const std::string& key, int32_t defaultValue) const
{
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return defaultValue;
    if (const auto* number = std::get_if<int32_t>(&it->second))
        return *number;
    return defaultValue;
}

// Replaces an existing entry whatever its kind, so an integer can become text under the same key.
void PreferenceStore::SetString(const std::string& key, const std::string& value) { m_entries[key] = value; }

void PreferenceStore::SetInt(const std::string& key, int32_t value) { m_entries[key] = value; }

void PreferenceStore::DeleteKey(const std::string& key) { m_entries.erase(key); }

void PreferenceStore::DeleteAll() { m_entries.clear(); }

// None covers three cases: no usable backup, no such key, or a value of another kind. BackupHasKey
// separates the last from the others.
std::optional<std::string> PreferenceStore::GetBackupString(const std::string& key) const
{
    const Value* value = FindBackup(key);
    if (const auto* text = value ? std::get_if<std::string>(value) : nullptr)
        return *text;
    return std::nullopt;
}

std::optional<int32_t> PreferenceStore::GetBackupInt(const std::string& key) const
{
    const Value* value = FindBackup(key);
    if (const auto* number = value ? std::get_if<int32_t>(value) : nullptr)
        return *number;
    return std::nullopt;
}

bool PreferenceStore::BackupHasKey(const std::string& key) const { return FindBackup(key) != nullptr; }

bool PreferenceStore::Save()
{
    // Without the lock another instance may own the directory, so nothing is written.
    if (m_lockFd < 0) {
        Log::Error("Preferences: save without an open store");
        return false;
    }
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : m_entries) {
        if (const auto* text = std::get_if<std::string>(&value))
            doc[key] = *text;
        else if (const auto* number = std::get_if<int32_t>(&value))
            doc[key] = *number;
        // A value of neither kind was logged as damaged when it was read, and is not written back:
        // the file written is one that loads cleanly.
    }
    // Compact output with non-ASCII text left as it is. The replace handler substitutes invalid
    // UTF-8 bytes; the default one would throw and abort the save.
    const std::string text = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const auto file = m_directory / kFileName;
    const auto backup = m_directory / kBackupName;
    // The file being replaced becomes the backup only if it loaded cleanly (or was written by a
    // save of this run): a damaged file never pushes a good backup out.
    std::string error;
    if (!AtomicFile::Write(file, text, error, m_damaged ? nullptr : &backup)) {
        Log::Error("Preferences: " + error);
        return false;
    }
    // The write succeeded but left a message, so it is logged without failing the save.
    if (!error.empty())
        Log::Warning("Preferences: " + error);
    // The file on disk is now one this run wrote, so the next save may keep it as the backup. The
    // cached backup is dropped because the file behind it may have just been replaced.
    m_damaged = false;
    m_backup.reset();
    return true;
}

} // namespace Engine
