/*
 * Shows one ball from its BallData and runs its movements as frame tasks. SetData stores the data,
 * and SetBall turns it into sprites and the open or concealed look, with a timed reveal when a
 * ball last shown concealed is now open. The movements share m_taskMove, so each calls StopMove
 * before it starts its own task. A pour can chain three of them: a rise by MoveToSelected, a
 * flight by MoveToAnothBottle and a drop by MoveToOriginPosi, joined through CompleteMove and
 * m_flightTarget. Resting places come from the index in the data, so that index must be up to date
 * before a drop begins.
 */
#include "game/view/BallItem.h"

#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "data/controller/ControllerSetting.h"
#include "data/save/Save.h"
#include "game/view/GameSound.h"
#include "ui/SpriteManager.h"
#include "util/Move.h"
#include "util/Tween.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

// Indexed by colour id, so the order of the entries matters; GetTrailColor checks the id against
// the size of this table.
constexpr unsigned kTrailColors[] = {0xBF3326, 0x0A8386, 0xDD5F64, 0xDD9717, 0x9CB005, 0x04BDAF, 0x135DCF,
                                     0x8372D2, 0xCB30BA, 0x5BA1CF, 0xDB6BCD, 0xA07E5E, 0x41B70C};
constexpr float kTrailAlpha = 0.2f;
constexpr float kLiftSeconds = 0.15f;
constexpr float kDropSpeed = 10.0f;
constexpr float kFlightSpeed = 30.0f;

} // namespace

Engine::Color BallItem::GetTrailColor(int colorId)
{
    if (colorId < 0 || colorId >= static_cast<int>(std::size(kTrailColors)))
        return {1.0f, 1.0f, 1.0f, kTrailAlpha};
    return Engine::Color::FromHex(kTrailColors[colorId], kTrailAlpha);
}

Util::AnimationCurve BallItem::DefaultCurveMove()
{
    // Starts slowly and lands at full speed, like a ball dropped into a tube.
    return Util::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.4f}, {1.0f, 1.0f, 1.8f, 0.0f}});
}

void BallItem::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_spriteRendererBall", m_spriteRendererBall);
    binder.Bind("m_spriteRendererSymbol", m_spriteRendererSymbol);
    binder.Bind("m_objHide", m_objHide);
    binder.BindOptional("m_animHideEffect", m_animHideEffect);
    binder.BindOptional("m_trailRenderer", m_trailRenderer);
}

// One malformed key drops the whole list and the item keeps the curve it has; so does a list of
// fewer than two keys. For example [[0,0,0,1],[1,1,1]] changes nothing, because its second key has
// only three numbers.
void BallItem::ReadProperties(BallItem& item, const nlohmann::json& props)
{
    // "curveMove": [[time, value, inTangent, outTangent], ...]
    const auto it = props.find("curveMove");
    if (it == props.end() || !it->is_array())
        return;
    std::vector<Util::Keyframe> keys;
    for (const auto& key : *it) {
        if (!key.is_array() || key.size() != 4 || !key[0].is_number() || !key[1].is_number() || !key[2].is_number() ||
            !key[3].is_number())
            return;
        keys.push_back({key[0].get<float>(), key[1].get<float>(), key[2].get<float>(), key[3].get<float>()});
    }
    if (keys.size() >= 2)
        item.m_curveMove = Util::AnimationCurve(std::move(keys));
}

void BallItem::OnEnable()
{
    m_symbolListener = Controller::Setting::m_eventChangeSymbol.Add([this] { SetSymbol(); });
    // Applied here as well, since a change of the setting made while the ball was disabled was not
    // heard.
    SetSymbol();
}

void BallItem::OnDisable()
{
    Controller::Setting::m_eventChangeSymbol.Remove(m_symbolListener);
    m_symbolListener = 0;
}

void BallItem::SetSymbol()
{
    if (m_spriteRendererSymbol)
        m_spriteRendererSymbol->GetGameObject().SetActive(Save::Setting::saveSettingSymbol.EnableSymbol);
}

bool BallItem::IsMoving() const { return IsTaskRunning(m_taskMove); }

// Slots lie m_ballGap apart from the bottom up: with the default 0.72, index 0 rests at y 0 and
// index 3 at 2.16. Without data the ball counts as index 0.
Engine::Vector3 BallItem::GetOriginPosi() const
{
    const float index = m_ballData ? static_cast<float>(m_ballData->index) : 0.0f;
    return {0.0f, m_ballGap * index, 0.0f};
}

void BallItem::SetData(BallRef ballData)
{
    m_ballData = std::move(ballData);
    // Cleared before SetBall, so new data takes its look at once; the reveal is kept for data
    // already shown concealed that opens later.
    m_isHide = false;
    StopTask(m_taskHideEffect);
    SetBall();
    if (m_trailRenderer && m_ballData)
        m_trailRenderer->SetColor(GetTrailColor(m_ballData->color));
}

void BallItem::SetBall()
{
    if (!m_ballData)
        return;
    const bool dataHidden = m_ballData->isHide;
    // The reveal runs as a task and so needs an active component; in every other case the two
    // looks are switched at once.
    if (m_isHide && !dataHidden && IsActiveAndEnabled()) {
        StopTask(m_taskHideEffect);
        m_taskHideEffect = StartTask(PlayHideEffect());
    } else {
        if (m_objHide)
            m_objHide->SetActive(dataHidden);
        if (m_spriteRendererBall)
            m_spriteRendererBall->GetGameObject().SetActive(!dataHidden);
    }
    // Set in both cases, so the right sprite is already in place when the reveal ends.
    if (m_spriteRendererBall)
        m_spriteRendererBall->SetSprite(SpriteManager::GetBall(m_ballData->color));
    if (m_spriteRendererSymbol)
        m_spriteRendererSymbol->SetSprite(SpriteManager::GetBallSymbol(m_ballData->color));
    // Updated now and not at the end of the effect, so another SetBall within those 0.4 s does not
    // start the reveal again.
    m_isHide = dataHidden;
}

Engine::FrameTask BallItem::PlayHideEffect()
{
    if (m_animHideEffect)
        m_animHideEffect->Play("DisappearHideBallAnimation");
    co_await Engine::WaitSeconds(0.2f);
    GameSound::PlayEffect(GameSound::SOUND_EFFECT_TYPE::question_ball);
    co_await Engine::WaitSeconds(0.2f);
    // The swap comes 0.4 s after the start and the data is read only now, so the look follows its
    // state at this moment.
    const bool hidden = m_ballData && m_ballData->isHide;
    if (m_objHide)
        m_objHide->SetActive(hidden);
    if (m_spriteRendererBall)
        m_spriteRendererBall->GetGameObject().SetActive(!hidden);
}

void BallItem::SetChangeBallAlpha(float alpha)
{
    for (auto* sprite : {m_spriteRendererBall, m_spriteRendererSymbol})
        if (sprite)
            sprite->SetColor({1.0f, 1.0f, 1.0f, alpha});
    // The concealed look fades with its bottle too.
    if (!m_objHide)
        return;
    std::vector<Engine::SpriteRenderer*> hidden;
    m_objHide->GetComponentsInChildren(hidden, true);
    for (Engine::SpriteRenderer* sprite : hidden)
        sprite->SetColor({1.0f, 1.0f, 1.0f, alpha});
}

void BallItem::SetActiveBallTrail(bool isEnable)
{
    if (!m_trailRenderer)
        return;
    m_trailRenderer->Clear();
    m_trailRenderer->m_emitting = isEnable;
}

void BallItem::StopMove()
{
    StopTask(m_taskMove);
    // Without this, a later plain lift would go on into the flight of a pour that was cut short.
    m_continueFlight = false;
}

void BallItem::SetParentKeepWorld(Engine::SceneObject* parent)
{
    if (parent && GetGameObject().GetParent() != parent)
        GetGameObject().SetParent(parent, true);
}

// Lifts the ball to a fixed height that depends on its place in the lifted group, not on its slot:
// with the default heights index 0 goes to 3.15, index 1 to 2.45, and anything above 3 is held at
// 1.05.
void BallItem::MoveToSelected(Engine::SceneObject* transParents, int selectIndex, Util::Action<> onComplete)
{
    StopMove();
    // The parent changes first, because the start is read below as a local position and must
    // already be relative to the new parent.
    SetParentKeepWorld(transParents);
    const int k = std::clamp(selectIndex, 0, 3);
    m_onMoveComplete = std::move(onComplete);
    Engine::Transform& transform = GetTransform();
    m_taskMove = StartTask(Util::Move::MoveByTime(transform, transform.GetLocalPosition(), {0.0f, m_arraySelectPosiY[k], 0.0f},
                                                  false, kLiftSeconds, Util::EasingCurve::EASING_TYPE::linear,
                                                  [this] { CompleteMove(); }));
}

void BallItem::CompleteMove()
{
    // The callbacks capture only `this` (no allocation); the caller's completion waits here.
    m_taskMove = {};
    // The handle was emptied above, so the StopMove of the next movement does not reach the task
    // this callback is still running in.
    if (m_continueFlight) {
        // The rise of a further ball of a pour: now over into the target.
        m_continueFlight = false;
        MoveToAnothBottle(m_flightTarget, true, {});
        return;
    }
    // Taken out of the field before the call, because the callback may start a movement that
    // stores its own completion there.
    Util::Action<> onComplete = std::move(m_onMoveComplete);
    m_onMoveComplete = nullptr;
    if (onComplete)
        onComplete();
}

void BallItem::MoveToOriginPosi(Engine::SceneObject* transParents, Util::Action<> onComplete, bool isMute)
{
    StopMove();
    SetParentKeepWorld(transParents);
    Engine::Transform& transform = GetTransform();
    const Engine::Vector3 origin = GetOriginPosi();
    const Engine::Vector3 d = transform.GetLocalPosition() - origin;
    // The squared length is compared, so 1e-10 stands for a distance of 0.00001. A ball already in
    // its slot makes no sound and no movement, which lets a bottle send all its balls home when
    // only some were lifted.
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f)
        return;
    if (!isMute)
        GameSound::PlayEffect(GameSound::SOUND_EFFECT_TYPE::ball_down_double);
    m_onMoveComplete = std::move(onComplete);
    m_taskMove = StartTask(Util::Move::MoveBySpeed(transform, transform.GetLocalPosition(), origin, false, kDropSpeed, m_curveMove,
                                                   [this] { CompleteMove(); }));
}

// The animated way has two legs: a straight flight to the top select height (3.15 by default) in
// the target's space, then MoveToOriginPosi down into the slot with its sound. Without animation
// the ball is put in its slot at once.
void BallItem::MoveToAnothBottle(Engine::SceneObject* transParents, bool isAnimate, Util::Action<> onComplete)
{
    SetParentKeepWorld(transParents);
    StopMove();
    if (!isAnimate) {
        GetTransform().SetLocalPosition(GetOriginPosi());
        return;
    }
    m_flightTarget = transParents;
    m_onFlightComplete = std::move(onComplete);
    Engine::Transform& transform = GetTransform();
    m_taskMove = StartTask(Util::Move::MoveBySpeed(transform, transform.GetLocalPosition(), {0.0f, m_arraySelectPosiY[0], 0.0f}, false,
                                                   false, kFlightSpeed, Util::EasingCurve::EASING_TYPE::linear, [this] {
                                                       m_taskMove = {};
                                                       Util::Action<> onArrive = std::move(m_onFlightComplete);
                                                       m_onFlightComplete = nullptr;
                                                       MoveToOriginPosi(m_flightTarget, std::move(onArrive), false);
                                                   }));
}

void BallItem::MoveToAnotherBottleMutiple(Engine::SceneObject* transFrom, Engine::SceneObject* transTo)
{
    m_flightTarget = transTo;
    MoveToSelected(transFrom, 0, {});
    // Set after MoveToSelected, whose StopMove clears the flag; set any earlier, the ball would
    // rise and stay there.
    m_continueFlight = true;
}

void BallItem::PlayCompleteEffect()
{
    StopMove();
    m_taskMove = StartTask(Util::Tween::TweenFloatPingPong(0.0f, 1.0f, 0.2f, 1, Util::EasingCurve::EASING_TYPE::linear, {},
                                                           [this](float value) {
                                                               // The hop is added to the resting place, so the ball
                                                               // rises 0.1 at most and comes back to its own slot.
                                                               GetTransform().SetLocalPosition(GetOriginPosi() +
                                                                                               Engine::Vector3(0.0f, 0.1f * value, 0.0f));
                                                           }));
}
