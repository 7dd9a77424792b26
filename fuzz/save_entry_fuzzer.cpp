// Feeds arbitrary texts to the reader of every saved entry: it must parse or throw
// Util::Json::Error, never crash or hang; a parsed value must write and read back to the same text.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>

#include "data/save/SaveFields.h"
#include "util/Json.h"

namespace {

template <class T>
void Try(std::string_view text)
{
    try {
        const auto value = Util::Json::DeserializeObject<T>(text);
        if (!value)
            return;
        const std::string written = Util::Json::SerializeObject(*value);
        const auto again = Util::Json::DeserializeObject<T>(written);
        if (!again || Util::Json::SerializeObject(*again) != written)
            __builtin_trap();
    } catch (const Util::Json::Error&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Try<SaveDailyFree>(text);
    Try<std::deque<SaveDailyMission>>(text);
    Try<SaveIngame>(text);
    Try<std::deque<SaveItem>>(text);
    Try<std::deque<SaveLevel>>(text);
    Try<std::deque<SavePass>>(text);
    Try<SaveSetting>(text);
    Try<std::deque<SaveSkin>>(text);
    Try<SaveUserData>(text);
    Try<SaveLocalUserData>(text);
    return 0;
}
