#include "engine/platform/PreferenceStore.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace Engine {
namespace {

constexpr const char* kFileName = "prefs.json";
constexpr const char* kBackupName = "prefs.json.bak";
constexpr const char* kLockName = "prefs.lock";

} // namespace

PreferenceStore& PreferenceStore::Instance()
{
    static PreferenceStore store;
    return store;
}

PreferenceStore::~PreferenceStore() { Close(); }

std::optional<PreferenceStore::Entries> PreferenceStore::ReadFile(const std::filesystem::path& path, bool& existed)
{
    std::error_code ec;
    existed = std::filesystem::exists(path, ec);
    if (!existed)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return std::nullopt;
    Entries entries;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& value = it.value();
        if (value.is_string()) {
            entries[it.key()] = value.get<std::string>();
        } else if (value.is_number_integer()) {
            const auto n = value.get<int64_t>();
            if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
                return std::nullopt;
            entries[it.key()] = static_cast<int32_t>(n);
        } else {
            return std::nullopt;
        }
    }
    return entries;
}

PreferenceStore::OpenResult PreferenceStore::Open(const std::filesystem::path& directory)
{
    Close();
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    const auto lockPath = directory / kLockName;
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Preferences: cannot open " + lockPath.string() + ": " + std::strerror(errno));
        return OpenResult::UNWRITABLE;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        Log::Error("Preferences: " + directory.string() + " is in use by another running instance");
        return OpenResult::LOCKED;
    }
    m_lockFd = fd;
    m_directory = directory;
    m_entries.clear();
    m_damaged = false;

    bool existed = false;
    if (auto entries = ReadFile(directory / kFileName, existed)) {
        m_entries = std::move(*entries);
        return OpenResult::OK;
    }
    if (existed) {
        m_damaged = true;
        Log::Error("Preferences: " + (directory / kFileName).string() + " is damaged; trying the backup");
    }
    bool backupExisted = false;
    if (auto entries = ReadFile(directory / kBackupName, backupExisted)) {
        m_entries = std::move(*entries);
        if (existed)
            Log::Warning("Preferences: restored from " + (directory / kBackupName).string());
    } else if (existed) {
        Log::Error("Preferences: no usable backup; starting from defaults");
    }
    return OpenResult::OK;
}

void PreferenceStore::Close()
{
    if (m_lockFd >= 0) {
        ::flock(m_lockFd, LOCK_UN);
        ::close(m_lockFd);
        m_lockFd = -1;
    }
    m_entries.clear();
    m_damaged = false;
}

bool PreferenceStore::HasKey(const std::string& key) const { return m_entries.count(key) != 0; }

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

void PreferenceStore::SetString(const std::string& key, const std::string& value) { m_entries[key] = value; }

void PreferenceStore::SetInt(const std::string& key, int32_t value) { m_entries[key] = value; }

void PreferenceStore::DeleteKey(const std::string& key) { m_entries.erase(key); }

void PreferenceStore::DeleteAll() { m_entries.clear(); }

std::optional<std::string> PreferenceStore::GetBackupString(const std::string& key) const
{
    bool existed = false;
    auto entries = ReadFile(m_directory / kBackupName, existed);
    if (!entries)
        return std::nullopt;
    auto it = entries->find(key);
    if (it == entries->end())
        return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&it->second))
        return *text;
    return std::nullopt;
}

bool PreferenceStore::Save()
{
    if (m_lockFd < 0) {
        Log::Error("Preferences: save without an open store");
        return false;
    }
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : m_entries) {
        if (const auto* text = std::get_if<std::string>(&value))
            doc[key] = *text;
        else
            doc[key] = std::get<int32_t>(value);
    }
    const std::string text = doc.dump();
    const auto file = m_directory / kFileName;
    const auto backup = m_directory / kBackupName;
    // Keep the previous good file as the backup. A damaged file never replaces a good backup.
    std::string error;
    if (!AtomicFile::Write(file, text, error, m_damaged ? nullptr : &backup)) {
        Log::Error("Preferences: " + error);
        return false;
    }
    if (!error.empty())
        Log::Warning("Preferences: " + error);
    m_damaged = false;
    return true;
}

} // namespace Engine
