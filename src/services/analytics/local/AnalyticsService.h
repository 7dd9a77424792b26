#pragma once
// The local analytics service: the app-analytics event logger of this game on desktop. It checks
// its prerequisites (an event folder it can write) asynchronously, takes events by name once
// collection is switched on, and writes them from its worker thread into its event store inside
// the preference folder, so that logging an event never holds up a frame.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "services/analytics/local/EventStore.h"
#include "services/worker/ServiceWorker.h"

namespace LocalAnalytics {

enum class DependencyStatus { Available, UnavailableMissing, UnavailableUnwritable };
const char* GetStatusName(DependencyStatus status);

class Service {
public:
    static Service& Get();

    // Starts over with the event store in `folder` (none: in the open preference folder's
    // "analytics"); collection is off until switched on. Pending writes are finished first.
    void Reset(std::optional<std::filesystem::path> folder = std::nullopt, EventStoreSettings settings = {});
    // Checks the prerequisites on the worker and reports there.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onChecked);
    void SetAnalyticsCollectionEnabled(bool enabled);
    bool IsCollectionEnabled() const { return m_collection.load(); }
    // Any thread; returns at once. Stamped with the local time now; dropped while collection is off.
    void LogEvent(const std::string& name);
    // Returns once every event handed in so far has been written (tests, application quit).
    void WaitIdle();
    std::filesystem::path GetFolder() const;

private:
    Service();
    std::shared_ptr<Services::Worker> GetWorker() const;

    mutable std::mutex m_mutex;
    std::shared_ptr<Services::Worker> m_worker;
    std::shared_ptr<EventStore> m_store;
    std::atomic<bool> m_collection{false};
};

// The second analytics service: only initialised.
namespace SecondService {
void Initialize();
bool IsInitialized();
} // namespace SecondService

} // namespace LocalAnalytics
