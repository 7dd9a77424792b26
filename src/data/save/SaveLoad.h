#pragma once
// One saved field of the registration list: its preference key, the holder field and whether it
// travels in the cloud payload.
#include <optional>
#include <string>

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

    // The stored value, or the default when the entry is absent, empty or null. A damaged entry
    // (one that is not a text, or a text that does not read as the record) is logged, keeps the
    // loaded file from becoming the backup, and falls back to the backup file's entry before the
    // default.
    T GetValue(Engine::PreferenceStore& store) const
    {
        std::string reason;
        if (auto value = Read(store, reason))
            return std::move(*value);
        Engine::Log::Error(std::string("Save: \"") + name + "\" is damaged (" + reason + "); trying the backup");
        store.MarkDamaged();
        if (const auto backup = store.GetBackupString(name); backup && !backup->empty()) {
            if (auto value = Parse(*backup, reason)) {
                Engine::Log::Warning(std::string("Save: \"") + name + "\" restored from the backup");
                return std::move(*value);
            }
        }
        Engine::Log::Error(std::string("Save: no readable \"") + name + "\", starting it from the default");
        return T{};
    }

    void Write(Engine::PreferenceStore& store) const { store.SetString(name, Util::Json::SerializeObject(*field)); }

private:
    std::optional<T> Read(const Engine::PreferenceStore& store, std::string& reason) const
    {
        switch (store.GetKind(name)) {
        case Engine::PreferenceStore::EntryKind::NONE:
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
        return text.empty() ? T{} : Parse(text, reason);
    }

    // The parsed text (the default for JSON null), or none with the reason.
    static std::optional<T> Parse(const std::string& text, std::string& reason)
    {
        const auto json = Engine::PreferenceJson::Parse<Util::Json::Value>(text, reason);
        if (!json)
            return std::nullopt;
        T value{};
        if (json->is_null())
            return value;
        try {
            Util::Json::FromValue(*json, value);
            return value;
        } catch (const Util::Json::Error& e) {
            reason = e.what();
            return std::nullopt;
        }
    }
};

} // namespace Save
