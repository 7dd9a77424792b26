#pragma once
// The local analytics service's event store: one JSON line per event ({"time": ..., "name": ...})
// appended to events.jsonl in its folder. When the file would grow past its bound it is rotated
// to events.1.jsonl (events.1 to events.2, ...), and the oldest file beyond the kept count is
// dropped. Used from the service's worker thread only.
#include <cstdint>
#include <filesystem>
#include <string>

namespace LocalAnalytics {

struct EventStoreSettings {
    std::uintmax_t maxFileBytes = 256 * 1024;
    int rotatedFiles = 3; // events.1.jsonl ... events.N.jsonl are kept
};

class EventStore {
public:
    EventStore(std::filesystem::path folder, EventStoreSettings settings = {});

    // Appends one event. False when it could not be written (the event is dropped); the first
    // failure of a run is logged, later ones only counted.
    bool Append(const std::string& time, const std::string& name);

    const std::filesystem::path& GetFolder() const { return m_folder; }
    std::filesystem::path GetFile(int rotation = 0) const;
    int GetDroppedCount() const { return m_dropped; }

private:
    void Rotate();
    void Drop(const std::string& why);

    std::filesystem::path m_folder;
    EventStoreSettings m_settings;
    int m_dropped = 0;
};

} // namespace LocalAnalytics
