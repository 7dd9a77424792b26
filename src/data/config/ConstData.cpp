/*
 * Reads web addresses from the JSON resource "config" and holds the platform name. The review
 * address is looked up afresh on each call, while the privacy address is read once and kept. The
 * JSON parser is told not to throw: damaged text gives a discarded value, which the is_object
 * tests turn away like any other unusable document.
 */
#include "data/config/ConstData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace ConstData {
namespace {

std::string ReadConfig(const char* key, const char* fallback)
{
    const auto text = Engine::Resources::LoadText("config");
    if (text) {
        const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_object() && doc.contains(key) && doc[key].is_string())
            return doc[key].get<std::string>();
    }
    Engine::Log::Error(std::string("config: no text value ") + key + ", the built-in link is used");
    return fallback;
}

} // namespace

namespace {
std::string BuildPlatform()
{
#if defined(__ANDROID__)
    return "android";
#elif defined(__APPLE__)
    return "ios";
#elif defined(__EMSCRIPTEN__)
    return "web";
#else
    return "linux";
#endif
}
std::string& PlatformName()
{
    // One string behind both getter and setter, so a reference taken earlier from GetPlatformName
    // shows a name set later.
    static std::string name = BuildPlatform();
    return name;
}
} // namespace

const std::string& GetPlatformName() { return PlatformName(); }

void SetPlatformName(std::string name) { PlatformName() = name.empty() ? BuildPlatform() : std::move(name); }

std::string GetReviewURL(std::string_view platform)
{
    const auto text = Engine::Resources::LoadText("config");
    const nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object() || !doc.contains("reviewURL") || !doc["reviewURL"].is_object()) {
        Engine::Log::Error("config: no object reviewURL, no store page is offered");
        return {};
    }
    const auto& urls = doc["reviewURL"];
    const auto it = urls.find(std::string(platform));
    // A platform without an entry gives an empty address with no log line, unlike an entry of the
    // wrong type.
    if (it == urls.end())
        return {};
    if (!it->is_string()) {
        Engine::Log::Error("config: reviewURL." + std::string(platform) + " is not a text, no store page is offered");
        return {};
    }
    return it->get<std::string>();
}

const std::string& privacyPolicyURL()
{
    // The first call decides for the whole run, even when it ends in the fallback.
    static const std::string url = ReadConfig("privacyPolicyURL", "https://ballpour.app/privacy");
    return url;
}

} // namespace ConstData
