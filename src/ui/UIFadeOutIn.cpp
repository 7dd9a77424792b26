/*
 * Fades the cover image between transparent and black in a single frame task. FadeOut and FadeIn
 * stop the fade in progress before starting RunFade, so two fades do not write the alpha against
 * each other, and a fade stopped midway does not call its onComplete. The returned handle lets a
 * caller wait for the end.
 */
#include "ui/UIFadeOutIn.h"

#include <algorithm>

#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"

void UIFadeOutIn::BindFields(Engine::FieldBinder& binder) { binder.Bind("m_imgFade", m_imgFade); }

Engine::TaskHandle UIFadeOutIn::FadeOut(float duration, std::function<void()> onComplete)
{
    StopTask(m_task);
    m_task = StartTask(RunFade(duration, true, std::move(onComplete)));
    return m_task;
}

Engine::TaskHandle UIFadeOutIn::FadeIn(float duration, std::function<void()> onComplete)
{
    StopTask(m_task);
    m_task = StartTask(RunFade(duration, false, std::move(onComplete)));
    return m_task;
}

Engine::FrameTask UIFadeOutIn::RunFade(float duration, bool toBlack, std::function<void()> onComplete)
{
    if (m_imgFade)
        m_imgFade->GetGameObject().SetActive(true);
    float t = 0.0f;
    while (t < 1.0f) {
        // A duration of zero or less finishes in one step instead of dividing by zero. At 0.4
        // seconds and frames of 0.1, t grows by 0.25 a frame.
        t += duration > 0.0f ? Engine::Time::UnscaledDeltaTime() / duration : 1.0f;
        const float a = std::clamp(t, 0.0f, 1.0f);
        SetAlpha(toBlack ? a : 1.0f - a);
        co_await Engine::NextFrame();
    }
    SetAlpha(toBlack ? 1.0f : 0.0f);
    co_await Engine::NextFrame();
    if (onComplete)
        onComplete();
    // Only a fade to transparent hides the image; after a fade to black it must stay active to
    // keep covering.
    if (!toBlack && m_imgFade)
        m_imgFade->GetGameObject().SetActive(false);
}

void UIFadeOutIn::SetAlpha(float alpha)
{
    if (m_imgFade)
        m_imgFade->SetColor(Engine::Color(0.0f, 0.0f, 0.0f, alpha));
}

float UIFadeOutIn::GetAlpha() const { return m_imgFade ? m_imgFade->GetAlpha() : 0.0f; }

bool UIFadeOutIn::IsCovering() const { return m_imgFade && m_imgFade->GetGameObject().IsActiveSelf() && GetAlpha() > 0.0f; }
