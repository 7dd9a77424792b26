#include "engine/backend/Backend.h"

namespace Engine {

struct Backend::Impl {
    bool headless = false;
};

Backend::Backend() : m_impl(std::make_unique<Impl>()) {}
Backend::~Backend() = default;
bool Backend::Init(const BackendOptions& options)
{
    m_impl->headless = options.headless;
    return true;
}
void Backend::PumpEvents() {}
void Backend::Render(World&) {}
void Backend::Present() {}
bool Backend::SaveScreenshot(const std::string&) { return false; }
void Backend::Shutdown() {}
double Backend::WaitForNextFrame() { return 1.0 / 60.0; }
bool Backend::IsHeadless() const { return m_impl->headless; }

} // namespace Engine
