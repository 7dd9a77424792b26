/*
 * Shows one reward slot in its waiting or claimed look, switching the pad sprite, the amount, the
 * gem and the check together in SetData. The gem is then lined up with the amount by a task on the
 * following frame.
 */
#include "features/dailyfree/UIDailyFreeReward.h"

#include <string>

#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "ui/Labels.h"

void UIDailyFreeReward::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_imgPad", m_imgPad);
    binder.Bind("m_textCount", m_textCount);
    binder.Bind("m_rectGem", m_rectGem);
    binder.Bind("m_objCheck", m_objCheck);
}

void UIDailyFreeReward::SetData(int count, bool isGet)
{
    // Each bound part is optional: a template without one of them still shows the rest.
    if (m_textCount) {
        m_textCount->SetText(std::to_string(count));
        m_textCount->GetGameObject().SetActive(!isGet);
    }
    if (m_rectGem)
        m_rectGem->GetGameObject().SetActive(!isGet);
    if (m_objCheck)
        m_objCheck->SetActive(isGet);
    if (m_imgPad)
        m_imgPad->SetSprite(isGet ? m_spriteCompletePad : m_spriteWaitPad);
    // The gem is hidden once claimed, so only a waiting slot needs placing, and the task is
    // started only on an active object.
    if (!isGet && GetGameObject().IsActiveInHierarchy())
        StartTask(SetPosition());
}

Engine::FrameTask UIDailyFreeReward::SetPosition()
{
    // Placement runs one frame after SetText, so it works from the text already set.
    co_await Engine::NextFrame();
    Labels::PlaceIconBeside(m_rectGem, m_textCount, 5.0f);
}
