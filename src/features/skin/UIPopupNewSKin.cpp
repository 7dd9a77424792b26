/*
 * Announces newly opened skins one at a time from the queue Data::Skin::newSkinData.
 * ShowNextNewSkin takes the front entry, opens the popup and hands it the skin and a follow-up
 * action. That action runs at the end of the close animation, whether OK or the back key closed
 * the popup.
 */
#include "features/skin/UIPopupNewSKin.h"

#include "data/controller/ControllerSetting.h"
#include "data/runtime/Data.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Transform.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "ui/SkinSprites.h"
#include "services/sound/SoundManager.h"
#include "util/Action.h"
#include "ui/Labels.h"
#include "ui/UIManager.h"

void UIPopupNewSKin::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_textTitle", m_textTitle);
    binder.Bind("m_imgIcon", m_imgIcon);
    binder.Bind("m_textExplain", m_textExplain);
    binder.Bind("m_btnOK", m_btnOK);
    binder.Bind("m_textOK", m_textOK);
}

bool UIPopupNewSKin::ShowNextNewSkin(std::function<void()> onClosed)
{
    auto& queue = Data::Skin::newSkinData;
    if (queue.empty())
        return false;
    // Copied, since the erase below destroys the queue's own element. The entry leaves the queue
    // before the popup opens, so a failed open can't bring the same skin up again.
    const OpenSkinData next = queue.front();
    queue.erase(queue.begin());
    UIPopupNewSKin* popup = UIManager::Instance().OpenPopup<UIPopupNewSKin>(0.9f, true, true);
    if (!popup) {
        // No popup to show it in: the announcement is skipped and what follows runs at once.
        if (onClosed)
            onClosed();
        // True here means that the follow-up has already run, so a caller should continue by
        // itself on false alone.
        return true;
    }
    popup->SetData(next.skinType, next.index, std::move(onClosed));
    return true;
}

void UIPopupNewSKin::OnEnable()
{
    PopupBaseAnimation::OnEnable();
    m_changeEvents.RemoveAll();
    m_changeEvents.Add(Controller::Setting::m_eventChangeLanguage, [this] { SetTranslate(); });
}

void UIPopupNewSKin::OnDisable()
{
    m_buttons.RemoveAll();
    PopupBaseAnimation::OnDisable();
    m_changeEvents.RemoveAll();
}

void UIPopupNewSKin::SetData(SKIN_TYPE skinType, int index, std::function<void()> onClose)
{
    m_skinType = skinType;
    m_onClose = std::move(onClose);
    if (m_imgIcon) {
        m_imgIcon->SetSprite(SkinSprites::GetIcon(skinType, index));
        m_imgIcon->SetNativeSize();
        // The factor applies to the sprite's native size: an icon 100 wide is shown 150 wide for a
        // cap, 70 for a bottle and 100 for a background.
        const float scale = skinType == SKIN_TYPE::CAP ? 1.5f : (skinType == SKIN_TYPE::BOTTLE ? 0.7f : 1.0f);
        m_imgIcon->GetTransform().SetLocalScale({scale, scale, 1.0f});
    }
    // The title depends on m_skinType, so the texts are set here and not in OnEnable.
    SetTranslate();
}

void UIPopupNewSKin::SetTranslate()
{
    const char* title = m_skinType == SKIN_TYPE::CAP ? "Normal281" : (m_skinType == SKIN_TYPE::BOTTLE ? "Normal276" : "Normal277");
    Labels::SetKeys({{m_textTitle, title}, {m_textExplain, "Normal278"}, {m_textOK, "Normal09"}});
}

void UIPopupNewSKin::OnClickOK()
{
    SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button);
    Close();
}

void UIPopupNewSKin::OnCompleteCloseAniamtion()
{
    // The base finishes its own closing first, because the action may open the next popup.
    PopupBaseAnimation::OnCompleteCloseAniamtion();
    Util::RunOnce(m_onClose);
}

void UIPopupNewSKin::AddButtonEvent()
{
    // Clearing first keeps a single click handler on OK when this is called again.
    m_buttons.RemoveAll();
    m_buttons.AddClicks(this, {{m_btnOK, &UIPopupNewSKin::OnClickOK}});
}

void UIPopupNewSKin::RemoveButtonEvent() { m_buttons.RemoveAll(); }

void UIPopupNewSKin::AndroidBackKey()
{
    if (IsOpenComplete())
        Close();
}
