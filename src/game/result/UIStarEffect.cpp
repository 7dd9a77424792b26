/*
 * Restarts the listed stars one at a time in an endless loop that runs while the component is
 * enabled.
 */
#include "game/result/UIStarEffect.h"

#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"

void UIStarEffect::BindFields(Engine::FieldBinder& binder) { binder.BindList("m_arrayStars", m_arrayStars); }

void UIStarEffect::OnEnable()
{
    for (Engine::SceneObject* star : m_arrayStars)
        star->SetActive(false);
    // An empty list starts no task: ShowStars takes a remainder by the list's size, which must not
    // be zero.
    if (!m_arrayStars.empty())
        m_task = StartTask(ShowStars());
}

void UIStarEffect::OnDisable() { StopTask(m_task); }

Engine::FrameTask UIStarEffect::ShowStars()
{
    for (std::size_t next = 0;; next = (next + 1) % m_arrayStars.size()) {
        m_arrayStars[next]->SetActive(false);
        m_arrayStars[next]->SetActive(true);
        co_await Engine::WaitSeconds(kIntervalSeconds);
    }
}
