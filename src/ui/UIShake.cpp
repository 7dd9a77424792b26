/*
 * Play puts one shaker on the target and reuses it; Shake runs the swing as a frame task whose
 * handle also tells whether a shake is under way. Both the normal end and a disable put the object
 * back at m_rest.
 */
#include "ui/UIShake.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "services/sound/SoundManager.h"

void UIShake::Play(Engine::SceneObject* target)
{
    SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::locked);
    if (!target)
        return;
    UIShake* shake = target->GetComponent<UIShake>();
    if (!shake)
        shake = target->AddComponent<UIShake>();
    shake->Shake();
}

void UIShake::Shake()
{
    // A second tap while shaking starts over from the same resting place.
    if (!m_task.IsValid())
        m_rest = GetTransform().GetLocalPosition();
    StopTask(m_task);
    if (IsActiveAndEnabled())
        m_task = StartTask(RunShake());
}

void UIShake::OnDisable()
{
    if (!m_task.IsValid())
        return;
    StopTask(m_task);
    m_task = {};
    GetTransform().SetLocalPosition(m_rest);
}

Engine::FrameTask UIShake::RunShake()
{
    constexpr float kPi = 3.14159265f;
    constexpr float kSwings = 4.0f; // full swings over the shake
    for (float t = 0.0f; t < kSeconds; t += Engine::Time::UnscaledDeltaTime()) {
        const float fade = 1.0f - t / kSeconds;
        // The swing dies away evenly: at t = 0.01875 the sine is 1 and fade is 0.9375, so x is
        // 11.25.
        const float x = kAmplitude * fade * std::sin(2.0f * kPi * kSwings * t / kSeconds);
        GetTransform().SetLocalPosition({m_rest.x + x, m_rest.y, m_rest.z});
        co_await Engine::NextFrame();
    }
    GetTransform().SetLocalPosition(m_rest);
    // With the handle cleared, the next Shake reads the resting place afresh.
    m_task = {};
}
