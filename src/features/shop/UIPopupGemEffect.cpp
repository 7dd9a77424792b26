/*
 * Plays a gem reward as a burst of images flying into a counter and moves the gems from pending to
 * balance as they land. SetData places the counter and starts ShowEffect, which launches one
 * FlyGem task per image and waits until m_effectCount, raised at launch and lowered on landing, is
 * back at zero. It then settles what is left, runs the completion and closes the popup. The caller
 * must have added the gems to the pending amount beforehand, since each landing takes its share
 * from there.
 */
#include "features/shop/UIPopupGemEffect.h"

#include "data/controller/ControllerUser.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "ui/gem/UIGem.h"
#include "services/sound/SoundManager.h"
#include "ui/UIManager.h"
#include "util/Move.h"

void UIPopupGemEffect::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_transUIGem", m_transUIGem);
    binder.Bind("m_transRootGemEffect", m_transRootGemEffect);
    binder.Bind("m_objArriveParticle", m_objArriveParticle);
    binder.BindList("m_arrayImgEffectGems", m_arrayImgEffectGems);
}

void UIPopupGemEffect::OnEnable()
{
    CreateGem();
    PlaceOverCounterBeneath();
}

void UIPopupGemEffect::OnDisable()
{
    // Gems still in flight stay pending: the next effect or the next start credits them.
    StopTask(m_effectTask);
    m_effectTask = {};
}

void UIPopupGemEffect::CreateGem() { UIGem::CreateOnce(m_uiGem, m_transUIGem, false); }

void UIPopupGemEffect::PlaceOverCounterBeneath()
{
    auto* rect = m_transUIGem ? m_transUIGem->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect)
        return;
    // The layout position is stored once, before the counter is first moved. Every later call
    // starts from it again, so an earlier popup's position does not linger when no counter is
    // found beneath.
    if (!m_hasLayoutPosition) {
        m_layoutPosition = rect->GetAnchoredPosition();
        m_hasLayoutPosition = true;
    }
    rect->SetAnchoredPosition(m_layoutPosition);
    const auto& open = UIManager::Instance().m_listOpenPopup;
    // Walks from the most recently opened popup downwards and stops at the first that has a
    // counter of its own.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (!it->popupBase || it->popupBase == this)
            continue;
        const UIGem* beneath = it->popupBase->GetGameObject().GetComponentInChildren<UIGem>();
        if (!beneath || beneath == m_uiGem)
            continue;
        m_transUIGem->GetTransform().SetPosition(beneath->GetGameObject().GetTransform().GetPosition());
        return;
    }
}

void UIPopupGemEffect::HideAll()
{
    for (Engine::Image* gem : m_arrayImgEffectGems)
        gem->GetGameObject().SetActive(false);
    if (m_objArriveParticle)
        m_objArriveParticle->SetActive(false);
}

void UIPopupGemEffect::SetData(int gemCount, std::function<void()> onComplete)
{
    CreateGem();
    PlaceOverCounterBeneath();
    HideAll();
    StopTask(m_effectTask);
    m_effectTask = StartTask(ShowEffect(gemCount, std::move(onComplete)));
}

Engine::FrameTask UIPopupGemEffect::ShowEffect(int gemCount, std::function<void()> onComplete)
{
    co_await Engine::WaitSecondsRealtime(0.5f);
    SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::gem_appeared);
    m_effectCount = 0;
    if (m_objArriveParticle)
        m_objArriveParticle->SetActive(false);
    // Flights start from local positions, so the icon's world position is converted into the
    // effect root's space. Without a counter the target stays at zero, the root's own origin.
    Engine::Vector3 target{};
    if (m_uiGem && m_uiGem->GetGemIconTrans() && m_transRootGemEffect)
        target = m_transRootGemEffect->GetTransform().InverseTransformPoint(m_uiGem->GetGemIconTrans()->GetTransform().GetPosition());
    if (m_objArriveParticle && m_transRootGemEffect)
        m_objArriveParticle->GetTransform().SetPosition(m_transRootGemEffect->GetTransform().TransformPoint(target));

    const int count = static_cast<int>(m_arrayImgEffectGems.size());
    // Integer division leaves a remainder: 25 gems over 10 images give 2 each, so 20 arrive by
    // flight and 5 stay pending for CheckPrevGem below. With 3 gems the images carry 0 and all 3
    // are settled there; with no images the loop is skipped.
    const int amount = count > 0 ? gemCount / count : 0;
    for (int i = 0; i < count; ++i) {
        Engine::Image* gem = m_arrayImgEffectGems[static_cast<std::size_t>(i)];
        Engine::Transform& transform = gem->GetTransform();
        // Placed before FlyGem starts, because that task takes the current position as the start
        // of its curve.
        transform.SetLocalPosition({Engine::Random::Range(-100.0f, 100.0f), Engine::Random::Range(-100.0f, 100.0f), 0.0f});
        transform.SetLocalEulerAngles({0.0f, 0.0f, Engine::Random::Range(-10.0f, 10.0f)});
        gem->GetGameObject().SetActive(true);
        ++m_effectCount;
        StartTask(FlyGem(gem, target, amount, i == count - 1));
        co_await Engine::WaitSecondsRealtime(0.01f);
    }
    co_await Engine::WaitWhile([this] { return m_effectCount > 0; });

    Controller::User::CheckPrevGem();
    co_await Engine::WaitSecondsRealtime(0.6f);
    HideAll();
    // The handle is cleared before the completion and the close: IsRunning is then already false
    // for the callback, and an OnDisable caused by closing does not try to stop the very task that
    // is running it.
    m_effectTask = {};
    if (onComplete)
        onComplete();
    UIManager::Instance().ClosePopup(this);
}

Engine::FrameTask UIPopupGemEffect::FlyGem(Engine::Image* gem, Engine::Vector3 target, int amount, bool isLast)
{
    const Engine::Vector3 from = gem->GetTransform().GetLocalPosition();
    const Engine::Vector3 second{from.x + Engine::Random::Range(-400.0f, 400.0f), from.y + Engine::Random::Range(-400.0f, -200.0f), from.z};
    co_await Util::Move::BezierMoveByTime(gem->GetTransform(), Util::Move::GetRandomBezierPosSmall(from, second, target), false, true,
                                          1.2f, Util::EasingCurve::EASING_TYPE::easeInCubic, nullptr);
    --m_effectCount;
    // Both calls use the same amount with no wait between them, so pending and balance together
    // keep their sum.
    Controller::User::AddPrevGem(-amount);
    Controller::User::AddGem(amount);
    SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::gem);
    if (isLast && m_objArriveParticle)
        m_objArriveParticle->SetActive(true);
}
