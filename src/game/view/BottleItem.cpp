/*
 * Keeps one bottle's picture in step with its BottleData: SetData stores the data and the tap
 * callback, sets the cap and builds a ball view for each filled slot. A tap that passes
 * IsTapAccepted goes out through the callback with the bottle's index, and SetSelectBottle lifts
 * or releases the balls. A view changes bottle through PickOutLastBallItem on one side and
 * PushMoveBall on the other. These calls change the view array and not the data, so the data's
 * completion flag must be up to date before CheckComplete reads it.
 */
#include "game/view/BottleItem.h"

#include "data/save/Save.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "data/controller/ControllerSkin.h"
#include "ui/SkinSprites.h"
#include "game/scene/UIPopupTutorial.h"
#include "game/view/BallItem.h"
#include "game/view/GameSound.h"
#include "ui/UIManager.h"
#include "util/Tween.h"

void BottleItem::BindFields(Engine::FieldBinder& binder)
{
    // The key m_objCompleteParticle is bound twice below: once as the object that is switched as a
    // whole, once as the list of variants from which one is picked.
    binder.Bind("m_transRoot", m_transRoot);
    binder.Bind("m_transRootBall", m_transRootBall);
    binder.Bind("m_spriteRendererBottle", m_spriteRendererBottle);
    binder.BindOptional("m_spriteRendererBottleFront", m_spriteRendererBottleFront);
    binder.Bind("m_spriteRendererCap", m_spriteRendererCap);
    binder.Bind("m_spriteRendererCapCat", m_spriteRendererCapCat);
    binder.Bind("m_objCap", m_objCap);
    binder.Bind("m_objCompleteParticle", m_objCompleteParticle);
    binder.BindList("m_objCompleteParticle", m_arrayCompleteParticle);
    binder.Bind("m_objHint", m_objHint);
}

void BottleItem::OnEnable()
{
    m_skinEvents.Add(Controller::Skin::m_eventChangeBottleSkin, [this] { ApplySkins(); });
    m_skinEvents.Add(Controller::Skin::m_eventChangeCapSkin, [this] { ApplySkins(); });
    // Skin events are not heard while the bottle is disabled, so the equipped skins are read again
    // on every enable.
    ApplySkins();
}

void BottleItem::OnDisable() { m_skinEvents.RemoveAll(); }

// A skin without a sprite leaves the current picture in place.
void BottleItem::ApplySkins()
{
    const auto& user = Save::UserData::userSave;
    if (m_spriteRendererBottle)
        if (auto sprite = SkinSprites::GetBoardSprite(SKIN_TYPE::BOTTLE, user.bottleSkinIndex)) {
            // The front renderer takes its copy first; the main one then moves the sprite away,
            // which would leave nothing to copy.
            if (m_spriteRendererBottleFront)
                m_spriteRendererBottleFront->SetSprite(sprite);
            m_spriteRendererBottle->SetSprite(std::move(sprite));
        }
    if (m_spriteRendererCapCat)
        if (auto sprite = SkinSprites::GetBoardSprite(SKIN_TYPE::CAP, user.capSkinIndex))
            m_spriteRendererCapCat->SetSprite(std::move(sprite));
}

void BottleItem::SetData(int bottleIndex, BottleData* bottleData, std::function<void(int)> actionSelectBottle)
{
    m_bottleIndex = bottleIndex;
    m_bottleData = bottleData;
    m_actionSelectBottle = std::move(actionSelectBottle);
    // The init call applies the cap even when the flag has not changed, and plays no sound,
    // particles or dip.
    CheckComplete(true);
    CreateBallItem();
    ShowHint(false);
}

// Rebuilds the views from the data, so it can be called again for a new level. View i stands for
// data slot i; an empty slot stays null.
void BottleItem::CreateBallItem()
{
    for (auto& item : m_arrayBallItems) {
        if (item)
            Engine::SceneObject::Destroy(&item->GetGameObject());
        item = nullptr;
    }
    if (!m_bottleData || !m_transRootBall)
        return;
    for (int i = 0; i < kBottleCapacity; ++i) {
        const BallRef& ball = m_bottleData->m_arrayBall[static_cast<std::size_t>(i)];
        if (!ball)
            continue;
        Engine::SceneObject* object = Engine::Templates::Instantiate("BallItem", m_transRootBall);
        BallItem* item = object ? object->GetComponent<BallItem>() : nullptr;
        if (!item) {
            // A template without a BallItem is removed again, or it would stay under the ball root
            // with nobody holding it.
            if (object)
                Engine::SceneObject::Destroy(object);
            continue;
        }
        // Slot 0 rests at the root; with the default gap of 0.72, slot 3 sits at 2.16.
        object->GetTransform().SetLocalPosition({0.0f, m_ballGap * static_cast<float>(i), 0.0f});
        item->SetData(ball);
        m_arrayBallItems[static_cast<std::size_t>(i)] = item;
    }
}

int BottleItem::GetBallItemCount() const
{
    int count = 0;
    for (const auto* item : m_arrayBallItems)
        count += item ? 1 : 0;
    return count;
}

void BottleItem::SetAlpha(float alpha)
{
    const Engine::Color color{1.0f, 1.0f, 1.0f, alpha};
    for (auto* sprite : {m_spriteRendererBottle, m_spriteRendererCap, m_spriteRendererCapCat})
        if (sprite)
            sprite->SetColor(color);
    // The front layer keeps its share of the fade: at alpha 0.5 it is drawn at 0.2, at full alpha
    // at 0.4.
    if (m_spriteRendererBottleFront)
        m_spriteRendererBottleFront->SetColor({1.0f, 1.0f, 1.0f, alpha * kBottleFrontAlpha});
    for (auto* item : m_arrayBallItems)
        if (item)
            item->SetChangeBallAlpha(alpha);
}

void BottleItem::ShowAppearEffect()
{
    StopTask(m_taskAppear);
    // Hidden at once, so the bottle does not show at full alpha before the first step of the fade.
    SetAlpha(0.0f);
    m_taskAppear = StartTask(Util::Tween::TweenFloat(0.0f, 1.0f, 0.4f, false, Util::EasingCurve::EASING_TYPE::easeOutSine, {},
                                                     [this](float value) { SetAlpha(value); }));
}

// Acts on a change of the data's flag, or always on init. When the flag goes back to false, the
// cap and particles are switched off and nothing is played. When it turns true outside init, the
// sound, one particle variant and the dip follow.
void BottleItem::CheckComplete(bool isInit)
{
    if (!m_bottleData)
        return;
    if (m_isComplete == m_bottleData->m_isComplete && !isInit)
        return;
    m_isComplete = m_bottleData->m_isComplete;
    if (m_objCompleteParticle)
        m_objCompleteParticle->SetActive(m_isComplete && !isInit);
    if (m_objCap)
        m_objCap->SetActive(m_isComplete);
    if (!m_isComplete || isInit)
        return;

    GameSound::PlayEffect(GameSound::SOUND_EFFECT_TYPE::complete_bottle);
    if (!m_arrayCompleteParticle.empty()) {
        const int chosen = Engine::Random::Range(0, static_cast<int>(m_arrayCompleteParticle.size()));
        // Switches off the variant of an earlier completion as well, so a single one is active.
        for (std::size_t i = 0; i < m_arrayCompleteParticle.size(); ++i)
            m_arrayCompleteParticle[i]->SetActive(static_cast<int>(i) == chosen);
        TintParticles(*m_arrayCompleteParticle[static_cast<std::size_t>(chosen)]);
    }
    for (auto* item : m_arrayBallItems)
        if (item)
            item->SetBall();
    if (m_transRoot && IsActiveAndEnabled()) {
        // The dip and the end bobbing both write the root's position through m_taskRoot; stopping
        // the old task keeps two tweens from fighting over it.
        StopTask(m_taskRoot);
        m_taskRoot = StartTask(Util::Tween::TweenFloatPingPong(0.0f, -0.5f, 0.2f, 1, Util::EasingCurve::EASING_TYPE::linear, {},
                                                               [this](float y) { m_transRoot->GetTransform().SetLocalPosition({0.0f, y, 0.0f}); }));
    }
}

// Called from CheckComplete, which has already made sure that m_bottleData is set.
void BottleItem::TintParticles(Engine::SceneObject& variant) const
{
    // The burst takes the colour of the balls that completed the bottle.
    const BallRef& bottom = m_bottleData->m_arrayBall[0];
    if (!bottom)
        return;
    Engine::Color color = BallItem::GetTrailColor(bottom->color);
    // Trail colours start at alpha 0.2, too faint for a burst; it starts opaque and fades to alpha
    // 0 in the same colour.
    color.a = 1.0f;
    std::vector<Engine::ParticleBurst*> bursts;
    variant.GetComponentsInChildren(bursts, true);
    for (Engine::ParticleBurst* burst : bursts) {
        burst->m_color = color;
        burst->m_endColor = {color.r, color.g, color.b, 0.0f};
    }
}

void BottleItem::ShowEndEffect()
{
    if (!m_transRoot || !IsActiveAndEnabled())
        return;
    StopTask(m_taskRoot);
    // Neighbours bob in opposite directions: bottle 2 goes from 0.1 to -0.1 while bottle 3 goes
    // from -0.1 to 0.1.
    const float from = m_bottleIndex % 2 == 0 ? 0.1f : -0.1f;
    m_taskRoot = StartTask(Util::Tween::TweenFloatPingPong(from, -from, 0.5f, Util::EasingCurve::EASING_TYPE::linear,
                                                           [this](float y) { m_transRoot->GetTransform().SetLocalPosition({0.0f, y, 0.0f}); }));
}

void BottleItem::ShowHint(bool isEnable)
{
    if (m_objHint)
        m_objHint->SetActive(isEnable);
}

// Selecting lifts the run of equal colours at the top; releasing sends every ball view back to its
// slot, lifted or not. onComplete is passed on only when balls are lifted, so an empty bottle or a
// release does not use it.
void BottleItem::SetSelectBottle(bool isSelected, bool isMoveBall, Util::Action<> onComplete, bool isMute)
{
    if (!isMoveBall || !m_transRootBall)
        return;
    if (isSelected) {
        BallItem* top = GetLastBallItem();
        if (!top || !top->GetBallData())
            return;
        const int color = top->GetBallData()->color;
        int k = 0;
        // Walks down from the top slot and skips empty ones. With red, blue, blue from the bottom
        // and slot 3 empty, slot 2 gets select index 0, slot 1 gets index 1, and red in slot 0
        // ends the run. Each lifted ball receives its own copy of onComplete.
        for (int slot = kBottleCapacity - 1; slot >= 0; --slot) {
            BallItem* item = m_arrayBallItems[static_cast<std::size_t>(slot)];
            if (!item)
                continue;
            if (!item->GetBallData() || item->GetBallData()->color != color)
                break;
            item->MoveToSelected(m_transRootBall, k++, onComplete);
        }
        return;
    }
    for (auto* item : m_arrayBallItems)
        if (item)
            item->MoveToOriginPosi(m_transRootBall, {}, isMute);
}

BallItem* BottleItem::GetLastBallItem() const
{
    for (int slot = kBottleCapacity - 1; slot >= 0; --slot)
        if (BallItem* item = m_arrayBallItems[static_cast<std::size_t>(slot)])
            return item;
    return nullptr;
}

// Takes the top view out of the array without destroying it or changing its parent. The caller
// must hand it to a bottle, because CreateBallItem here no longer finds it to destroy. Null when
// the bottle holds no view.
BallItem* BottleItem::PickOutLastBallItem()
{
    for (int slot = kBottleCapacity - 1; slot >= 0; --slot) {
        auto& item = m_arrayBallItems[static_cast<std::size_t>(slot)];
        if (item)
            return std::exchange(item, nullptr);
    }
    return nullptr;
}

// Puts the view in the lowest empty slot and returns that slot: with slots 0 and 1 taken it
// returns 2. A full bottle returns -1 and keeps its views. The ball itself is not moved here.
int BottleItem::PushNewBall(BallItem* ballItem)
{
    for (int slot = 0; slot < kBottleCapacity; ++slot) {
        auto& item = m_arrayBallItems[static_cast<std::size_t>(slot)];
        if (!item) {
            item = ballItem;
            return slot;
        }
    }
    return -1;
}

void BottleItem::PushMoveBall(BallItem* ballItem, bool isAnimate)
{
    // The view gets its slot before it starts to move; a ball that finds no room is left where it
    // is.
    if (!ballItem || PushNewBall(ballItem) < 0)
        return;
    ballItem->MoveToAnothBottle(m_transRootBall, isAnimate, {});
}

void BottleItem::OpenBall()
{
    if (BallItem* top = GetLastBallItem())
        top->SetBall();
}

void BottleItem::SetActiveBallTrail(bool isEnable)
{
    for (auto* item : m_arrayBallItems)
        if (item)
            item->SetActiveBallTrail(isEnable);
}

bool BottleItem::IsTapAccepted() const
{
    const bool isComplete = m_bottleData && m_bottleData->m_isComplete;
    PopupBase* top = UIManager::Instance().GetCurrentOpenPopup();
    // A complete bottle without a popup ends here with false, since top is null. With the tutorial
    // on top the answer is true even for a complete bottle, which leaves the decision to the
    // receiver of the tap.
    if (isComplete || top)
        return top && dynamic_cast<UIPopupTutorial*>(top) != nullptr;
    return true;
}

void BottleItem::OnTap()
{
    if (IsTapAccepted() && m_actionSelectBottle)
        m_actionSelectBottle(m_bottleIndex);
}

void BottleItem::OnPointerDown(const Engine::PointerEvent&) { OnTap(); }
