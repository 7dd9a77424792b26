/*
 * Shows a received item with its count, then closes by itself. The close timer starts when the
 * opening animation has completed and lasts one second of real time. The stored callback runs in
 * OnDisable, so it does not depend on that timer having ended.
 */
#include "features/shop/UIPopupGetItemEffect.h"

#include <string>

#include "engine/core/FieldBinder.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "features/shop/UIShopItem.h"
#include "services/sound/SoundManager.h"
#include "util/Action.h"

void UIPopupGetItemEffect::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_imgIcon", m_imgIcon);
    binder.Bind("m_textCount", m_textCount);
}

void UIPopupGetItemEffect::OnEnable()
{
    PopupBaseAnimation::OnEnable();
    SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::gem_appeared);
}

void UIPopupGetItemEffect::SetData(ITEM_TYPE itemIndex, int count, std::function<void()> onComplete)
{
    // Replaces an earlier callback without running it.
    m_actionOnComplete = std::move(onComplete);
    if (m_imgIcon) {
        m_imgIcon->SetSprite(GetItemSpriteName(m_arraySpriteItem, itemIndex));
        // Follows SetSprite because the native size is that of the sprite just set.
        m_imgIcon->SetNativeSize();
    }
    if (m_textCount)
        m_textCount->SetText("x" + std::to_string(count));
}

void UIPopupGetItemEffect::OnCompleteOpenAniamtion()
{
    PopupBaseAnimation::OnCompleteOpenAniamtion();
    StartTask(CloseLater());
}

Engine::FrameTask UIPopupGetItemEffect::CloseLater()
{
    co_await Engine::WaitSecondsRealtime(1.0f);
    Close();
}

void UIPopupGetItemEffect::OnDisable()
{
    PopupBaseAnimation::OnDisable();
    Util::RunOnce(m_actionOnComplete);
}
