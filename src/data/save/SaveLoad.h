#pragma once
// One saved field of the registration list: its preference key, the holder field and whether it
// travels in the cloud payload.
#include <optional>
#include <string>
#include <string_view>

#include "data/save/SaveCheck.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/PreferenceStoreJson.h"
#include "util/Json.h"

namespace Save {

// The CloudSaveLoad mark: the field travels in the cloud payload.
inline constexpr bool CloudSaveLoad = true;

template <class T, bool Cloud = false>
struct SaveLoadObject {
    static constexpr bool cloud = Cloud;
    const char* name;
    T* field;

    // The stored value, or the default when the entry is absent, empty or null in a blank file (a
    // new profile). A damaged entry (see Save::LoadData) is logged with the reason, keeps the loaded
    // file from becoming the backup, and falls back to the backup file's entry before the default.
    // `inUse`: the file holds entries of the game, so a blank one is damage, not a new profile.
    T GetValue(Engine::PreferenceStore& store, bool inUse) const
    {
        std::string reason;
        if (auto value = Read(store, inUse, reason))
            return std::move(*value);
        Engine::Log::Error(std::string("Save: \"") + name + "\" is damaged (" + reason + "); trying the backup");
        store.MarkDamaged();
        if (auto value = ReadBackup(store))
            return std::move(*value);
        Engine::Log::Error(std::string("Save: no readable \"") + name + "\", starting it from the default");
        return T{};
    }

    // The backup file's entry when it is a real one, logged as restored.
    std::optional<T> ReadBackup(const Engine::PreferenceStore& store) const
    {
        std::string reason;
        if (const auto backup = store.GetBackupString(name); backup && !backup->empty())
            if (auto value = Parse(*backup, true, reason)) {
                Engine::Log::Warning(std::string("Save: \"") + name + "\" restored from the backup");
                return value;
            }
        return std::nullopt;
    }

    void Write(Engine::PreferenceStore& store) const { store.SetString(name, Util::Json::SerializeObject(*field)); }

    // The parsed text (the default for JSON null unless `inUse`), or none with the reason. Beyond
    // decoding, the text must look like one the game writes (Save::Check).
    static std::optional<T> Parse(std::string_view text, bool inUse, std::string& reason)
    {
        const auto json = Engine::PreferenceJson::Parse<Util::Json::Value>(text, reason);
        if (!json)
            return std::nullopt;
        T value{};
        if (json->is_null()) {
            if (!inUse)
                return value;
            reason = "null where a record belongs";
            return std::nullopt;
        }
        if (reason = Check::CheckShape<T>(*json); !reason.empty())
            return std::nullopt;
        try {
            Util::Json::FromValue(*json, value);
        } catch (const Util::Json::Error& e) {
            reason = e.what();
            return std::nullopt;
        }
        if (reason = Check::CheckValue(value); !reason.empty())
            return std::nullopt;
        return value;
    }

private:
    std::optional<T> Read(const Engine::PreferenceStore& store, bool inUse, std::string& reason) const
    {
        switch (store.GetKind(name)) {
        case Engine::PreferenceStore::EntryKind::NONE:
            // Entries added by later versions of the game may be absent; the progress never is.
            if (inUse && Check::IsProgressEntry<T>) {
                reason = "missing from a file that holds the game's other entries";
                return std::nullopt;
            }
            return T{};
        case Engine::PreferenceStore::EntryKind::INTEGER:
            reason = "a number where the record text belongs";
            return std::nullopt;
        case Engine::PreferenceStore::EntryKind::OTHER:
            reason = "not a text";
            return std::nullopt;
        case Engine::PreferenceStore::EntryKind::TEXT:
            break;
        }
        const std::string text = store.GetString(name);
        if (!text.empty())
            return Parse(text, inUse, reason);
        if (!inUse)
            return T{};
        reason = "an empty text where a record belongs";
        return std::nullopt;
    }
};

} // namespace Save
