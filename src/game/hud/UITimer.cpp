/*
 * Runs a repeating task while enabled: the text is written at once and again after each wait, and
 * a missing text skips the write without ending the task.
 */
#include "game/hud/UITimer.h"

#include "data/controller/ControllerUser.h"
#include "engine/core/FieldBinder.h"
#include "engine/render/Text.h"

void UITimer::BindFields(Engine::FieldBinder& binder) { binder.Bind("m_textTime", m_textTime); }

void UITimer::OnEnable() { m_taskTimer = StartTask(RunTimer()); }

void UITimer::OnDisable() { StopTask(m_taskTimer); }

Engine::FrameTask UITimer::RunTimer()
{
    while (true) {
        if (m_textTime)
            m_textTime->SetText(Controller::User::GetStrRemainNextDay());
        co_await Engine::WaitSecondsRealtime(kRefreshSeconds);
    }
}
