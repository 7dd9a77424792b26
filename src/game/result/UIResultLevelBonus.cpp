/*
 * Shows the highest cleared level's place in its ten as a gauge width and a label. SetStartValue
 * puts the gauge where the result sequence begins; ShowLevelClearEffect then fills the last step
 * and, on a full gauge, calls the same handler as a tap on the button. The count is read afresh
 * from the level data and not stored here, so a clear must be recorded before these methods run.
 */
#include "game/result/UIResultLevelBonus.h"

#include <string>

#include "data/translate/TranslateManager.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "data/runtime/DataLevel.h"
#include "game/result/ResultRules.h"
#include "services/sound/SoundManager.h"
#include "ui/UILinks.h"
#include "util/Tween.h"

void UIResultLevelBonus::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_btnLevelClearBonus", m_btnLevelClearBonus);
    binder.Bind("m_textLevelBonusCount", m_textLevelBonusCount);
    binder.Bind("m_imgLevelBonusGauge", m_imgLevelBonusGauge);
    binder.Bind("m_imgGift", m_imgGift);
}

void UIResultLevelBonus::OnEnable()
{
    m_buttons.RemoveAll();
    m_buttons.AddClicks(this, {{m_btnLevelClearBonus, &UIResultLevelBonus::OnClickLevelClearBonus}});
}

void UIResultLevelBonus::OnDisable() { m_buttons.RemoveAll(); }

int UIResultLevelBonus::GetCount()
{
    // With no cleared level yet there is no record, and the rule is asked for level 0.
    const LevelData* last = Data::Level::GetLastClearLevelData();
    return ResultRules::GetLevelBonusCount(last ? last->level : 0);
}

void UIResultLevelBonus::SetGaugeWidth(float width)
{
    if (!m_imgLevelBonusGauge)
        return;
    // The gauge grows by its rect's width; the height is read back and kept.
    if (auto* rect = m_imgLevelBonusGauge->GetGameObject().GetComponent<Engine::RectTransform>())
        rect->SetSizeDelta({width, rect->GetSizeDelta().y});
}

float UIResultLevelBonus::GetGaugeWidth() const
{
    const auto* rect = m_imgLevelBonusGauge ? m_imgLevelBonusGauge->GetGameObject().GetComponent<Engine::RectTransform>() : nullptr;
    return rect ? rect->GetSizeDelta().x : 0.0f;
}

void UIResultLevelBonus::ChangeLevelGauge(int count)
{
    SetGaugeWidth(ResultRules::GetGaugeWidth(static_cast<float>(count), m_rectMaxSize));
    if (m_textLevelBonusCount)
        m_textLevelBonusCount->SetText(TranslateManager::Instance().GetTranslateText("Normal23") + " " + std::to_string(count) + "/" +
                                       std::to_string(ResultRules::kGaugeLevels));
}

void UIResultLevelBonus::ChangeBonus() { ChangeLevelGauge(GetCount()); }

void UIResultLevelBonus::SetStartValue(bool isFirstClear)
{
    // The new clear is already in the data, so the start is one less: a count of 7 starts at 6, a
    // count of 1 at an empty gauge.
    if (isFirstClear)
        ChangeLevelGauge(GetCount() - 1);
    else
        ChangeBonus();
}

Engine::FrameTask UIResultLevelBonus::ShowLevelClearEffect()
{
    const int n = GetCount();
    // At the default width of 376 and ten levels a step is 37.6, so a count of 7 fills from 225.6
    // to 263.2.
    const float step = m_rectMaxSize / static_cast<float>(ResultRules::kGaugeLevels);
    co_await Util::Tween::TweenFloat(step * static_cast<float>(n - 1), step * static_cast<float>(n), kFillSeconds, false,
                                     Util::EasingCurve::EASING_TYPE::linear, {}, [this](float width) { SetGaugeWidth(width); });
    // The tween moves the width alone; the label still shows the old count until this call.
    ChangeLevelGauge(n);
    if (n != ResultRules::kGaugeLevels)
        co_return;
    co_await Engine::WaitSeconds(kFullGaugeWaitSeconds);
    OnClickLevelClearBonus();
}

void UIResultLevelBonus::OnClickLevelClearBonus()
{
    SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button);
    UILinks::Open(UILinks::openPopupPass);
}
