/*
 * Stamps event names with the time and appends them to an EventStore on a worker thread. m_mutex
 * guards the store and worker pointers, which callers copy out so that they never wait for the
 * worker under the lock; m_collection is atomic because it is read on the worker. Reset installs a
 * new store and worker with collection off, so events are kept only after collection is enabled
 * again.
 */
#include "services/analytics/local/AnalyticsService.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "util/DateTime.h"

namespace LocalAnalytics {

const char* GetStatusName(DependencyStatus status)
{
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailableUnwritable:
        return "UnavailableUnwritable";
    }
    return "Unknown";
}

Service& Service::Get()
{
    // Never destroyed: its worker outlives the static destruction order.
    static Service* service = new Service();
    return *service;
}

// The preference folder is read at this point; one opened later takes effect at the next Reset.
Service::Service() { Reset(); }

void Service::Reset(std::optional<std::filesystem::path> folder, EventStoreSettings settings)
{
    std::shared_ptr<Services::Worker> old;
    {
        std::lock_guard lock(m_mutex);
        // Taken out under the lock but waited for outside it, since a job still running may call
        // back into this service and need m_mutex.
        old = std::move(m_worker);
    }
    if (old)
        old->WaitIdle();
    old.reset();
    // A given folder wins, even an empty path. An empty result means no store: events are dropped
    // and the check reports UnavailableMissing.
    std::filesystem::path where = folder ? *folder : std::filesystem::path();
    if (!folder && !Engine::PreferenceStore::Instance().GetDirectory().empty())
        where = Engine::PreferenceStore::Instance().GetDirectory() / "analytics";
    std::lock_guard lock(m_mutex);
    m_store = where.empty() ? nullptr : std::make_shared<EventStore>(where, settings);
    m_worker = std::make_shared<Services::Worker>(std::make_shared<Services::SteadyClock>());
    m_collection = false;
}

std::shared_ptr<Services::Worker> Service::GetWorker() const
{
    std::lock_guard lock(m_mutex);
    return m_worker;
}

std::filesystem::path Service::GetFolder() const
{
    std::lock_guard lock(m_mutex);
    return m_store ? m_store->GetFolder() : std::filesystem::path();
}

void Service::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onChecked)
{
    std::shared_ptr<EventStore> store;
    {
        std::lock_guard lock(m_mutex);
        store = m_store;
    }
    GetWorker()->Post(0.0, [store, onChecked = std::move(onChecked)] {
        DependencyStatus status = DependencyStatus::Available;
        std::error_code ec;
        // create_directories also returns false for a folder that already exists, so only false
        // together with an error counts as unwritable.
        if (!store)
            status = DependencyStatus::UnavailableMissing;
        else if (!std::filesystem::create_directories(store->GetFolder(), ec) && ec)
            status = DependencyStatus::UnavailableUnwritable;
        if (onChecked)
            onChecked(status);
    });
}

void Service::SetAnalyticsCollectionEnabled(bool enabled) { m_collection = enabled; }

void Service::LogEvent(const std::string& name)
{
    std::shared_ptr<EventStore> store;
    std::shared_ptr<Services::Worker> worker;
    {
        std::lock_guard lock(m_mutex);
        store = m_store;
        worker = m_worker;
    }
    // The store is null when there is no folder, the worker while Reset waits for the old one.
    if (!store || !worker)
        return;
    // Taken on the calling thread, so the stamp tells when the event was logged, not when it was
    // written.
    const std::string time = Util::Date::Format(Util::DateTime::Now());
    // Collection is asked on the worker: it is switched on there, after the prerequisite check
    // that was posted before any event.
    worker->Post(0.0, [this, store, time, name] {
        if (m_collection)
            store->Append(time, name);
    });
}

void Service::WaitIdle()
{
    // The copied pointer keeps the worker alive during the wait, even if Reset lets go of it.
    if (const auto worker = GetWorker())
        worker->WaitIdle();
}

namespace SecondService {
namespace {
// Service::Reset does not clear this flag.
std::atomic<bool> initialized{false};
}

void Initialize()
{
    initialized = true;
    Engine::Log::Debug("Analytics: the second analytics service is initialised");
}

bool IsInitialized() { return initialized.load(); }

} // namespace SecondService

} // namespace LocalAnalytics
