// Feeds arbitrary texts to the reader of the local game service's store: it must never crash or
// hang; what it reads must write a store that reads back whole, with nothing dropped, to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "features/gameservice/local/ServiceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> dropped;
    const auto store = LocalGameService::Store::FromText(text, &dropped);
    if (!store)
        return 0;
    const std::string written = LocalGameService::Store::ToText(*store);
    std::vector<std::string> droppedAgain;
    const auto again = LocalGameService::Store::FromText(written, &droppedAgain);
    if (!again || !droppedAgain.empty() || LocalGameService::Store::ToText(*again) != written)
        __builtin_trap();
    return 0;
}
