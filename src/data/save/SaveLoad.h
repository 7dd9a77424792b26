#pragma once
// One saved field of the registration list: its preference key, the holder field and whether it
// travels in the cloud payload.
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "util/Json.h"

namespace Save {

// The CloudSaveLoad mark: the field travels in the cloud payload.
inline constexpr bool CloudSaveLoad = true;

template <class T, bool Cloud = false>
struct SaveLoadObject {
    static constexpr bool cloud = Cloud;
    const char* name;
    T* field;

    // The stored value, or the default when the entry is absent, empty or null. An entry that
    // will not parse falls back to the backup file's entry before the default.
    T GetValue(const Engine::PreferenceStore& store) const
    {
        const std::string text = store.GetString(name);
        if (text.empty())
            return T{};
        std::string reason;
        if (auto value = Parse(text, reason))
            return std::move(*value);
        Engine::Log::Error(std::string("Save: cannot read \"") + name + "\" (" + reason + "), trying the backup");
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
    // The parsed text (the default for JSON null), or none with the reason.
    static std::optional<T> Parse(const std::string& text, std::string& reason)
    {
        try {
            auto value = Util::Json::DeserializeObject<T>(text);
            return value ? std::move(*value) : T{};
        } catch (const Util::Json::Error& e) {
            reason = e.what();
            return std::nullopt;
        }
    }
};

} // namespace Save
