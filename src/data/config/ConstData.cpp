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

const std::string& googleStoreGameURL()
{
    static const std::string url = ReadConfig("googleStoreGameURL", "market://details?id=com.ballpour.game");
    return url;
}

const std::string& appleStoreGameURL()
{
    static const std::string url = ReadConfig("appleStoreGameURL", "itms-apps://itunes.apple.com/app/id0000000000");
    return url;
}

const std::string& privacyPolicyURL()
{
    static const std::string url = ReadConfig("privacyPolicyURL", "https://ballpour.app/privacy");
    return url;
}

} // namespace ConstData
