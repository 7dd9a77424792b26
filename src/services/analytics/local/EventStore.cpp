/*
 * Turns each event into one JSON line and appends it to the current file, opening and closing that
 * file per call so nothing is held between events. Append checks the path, then the size, rotating
 * if needed before it writes. Failures end in Drop and a false return, except that errors while
 * rotating are ignored.
 */
#include "services/analytics/local/EventStore.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/RegularFile.h"

namespace LocalAnalytics {

EventStore::EventStore(std::filesystem::path folder, EventStoreSettings settings)
    : m_folder(std::move(folder)), m_settings(settings)
{
}

std::filesystem::path EventStore::GetFile(int rotation) const
{
    return m_folder / (rotation == 0 ? std::string("events.jsonl") : "events." + std::to_string(rotation) + ".jsonl");
}

void EventStore::Rotate()
{
    std::error_code ec;
    std::filesystem::remove(GetFile(m_settings.rotatedFiles), ec);
    // Goes from the highest number down so that no rename lands on a file still to be moved: with
    // 3 kept, 2 becomes 3, 1 becomes 2, and events.jsonl becomes 1.
    for (int i = m_settings.rotatedFiles - 1; i >= 0; --i)
        if (std::filesystem::exists(GetFile(i), ec))
            std::filesystem::rename(GetFile(i), GetFile(i + 1), ec);
    if (m_settings.rotatedFiles <= 0)
        std::filesystem::remove(GetFile(0), ec);
}

void EventStore::Drop(const std::string& why)
{
    if (m_dropped++ == 0)
        Engine::Log::Error("Analytics: " + why + "; events are dropped, the game goes on");
}

bool EventStore::Append(const std::string& time, const std::string& name)
{
    nlohmann::ordered_json line;
    line["time"] = time;
    line["name"] = name;
    const std::string text = line.dump() + "\n";

    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    const auto file = GetFile();
    // A FIFO or a device there would block the writer or swallow the events.
    std::string refused;
    if (!Engine::RegularFile::IsAbsentOrRegular(file, refused)) {
        Drop(file.string() + " is " + refused);
        return false;
    }
    const auto size = std::filesystem::exists(file, ec) ? std::filesystem::file_size(file, ec) : 0;
    // With a bound of 262144, a 262100-byte file rotates before a 60-byte line but takes a 44-byte
    // one. An empty file never rotates, so an oversized line is still written.
    if (!ec && size > 0 && size + text.size() > m_settings.maxFileBytes)
        Rotate();
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (!out) {
        Drop("cannot open " + file.string());
        return false;
    }
    out << text;
    // Flushing pushes the buffered text out, so the check below sees a failed write.
    out.flush();
    if (!out) {
        Drop("cannot write " + file.string());
        return false;
    }
    return true;
}

} // namespace LocalAnalytics
