#pragma once
// One ball on screen: its sprite or the concealed look, the reveal effect, its trail, and every
// movement of a ball (lift, drop into its slot, flight into another bottle). Each ball runs at
// most one movement at a time: a new one stops the one before. While the Symbols setting is on
// the ball also carries the white symbol of its colour, drawn on the ball sprite's own object so
// that it moves with the ball and stays hidden with it until the ball is revealed.
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/core/Event.h"
#include "data/board/BallData.h"
#include "util/Action.h"
#include "util/AnimationCurve.h"

#include <array>
#include <nlohmann/json_fwd.hpp>

namespace Engine {
class SpriteRenderer;
class TrailRenderer;
class Animator;
class SceneObject;
struct Color;
} // namespace Engine

class BallItem : public Engine::Component {
public:
    static constexpr float kBallGap = 0.72f;
    static constexpr std::array<float, 4> kSelectPosiY = {3.15f, 2.45f, 1.75f, 1.05f};

    float m_ballGap = kBallGap;
    std::array<float, 4> m_arraySelectPosiY = kSelectPosiY;
    Engine::SpriteRenderer* m_spriteRendererBall = nullptr;
    Engine::SpriteRenderer* m_spriteRendererSymbol = nullptr;
    Engine::SceneObject* m_objHide = nullptr;
    Engine::Animator* m_animHideEffect = nullptr;
    Engine::TrailRenderer* m_trailRenderer = nullptr;
    Util::AnimationCurve m_curveMove = DefaultCurveMove();

    BallData* GetBallData() const { return m_ballData.get(); }
    const BallRef& GetBallRef() const { return m_ballData; }
    bool IsShownHidden() const { return m_isHide; }
    bool IsMoving() const;

    void SetData(BallRef ballData);
    void SetBall();
    void SetChangeBallAlpha(float alpha);
    void SetActiveBallTrail(bool isEnable);
    void MoveToSelected(Engine::SceneObject* transParents, int selectIndex, Util::Action<> onComplete);
    void MoveToOriginPosi(Engine::SceneObject* transParents, Util::Action<> onComplete, bool isMute);
    void MoveToAnothBottle(Engine::SceneObject* transParents, bool isAnimate, Util::Action<> onComplete);
    void MoveToAnotherBottleMutiple(Engine::SceneObject* transFrom, Engine::SceneObject* transTo);
    void PlayCompleteEffect();
    // Shows or hides the colour symbol as the Symbols setting says.
    void SetSymbol();

    // The resting place of the ball in its slot, under its bottle's ball root.
    Engine::Vector3 GetOriginPosi() const;
    // Trail colour of a colour id (start alpha 0.2); ids outside 0..12 are white.
    static Engine::Color GetTrailColor(int colorId);
    // The drop curve: a fall that speeds up and settles exactly on the slot.
    static Util::AnimationCurve DefaultCurveMove();

    void BindFields(Engine::FieldBinder& binder) override;
    static void ReadProperties(BallItem& item, const nlohmann::json& props);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StopMove();
    void CompleteMove();
    void SetParentKeepWorld(Engine::SceneObject* parent);
    Engine::FrameTask PlayHideEffect();

    BallRef m_ballData;
    bool m_isHide = false;
    Engine::TaskHandle m_taskMove;
    // The running movement's continuation: its caller's completion, the flight's target, and
    // whether a rise goes on into a flight.
    Util::Action<> m_onMoveComplete;
    Util::Action<> m_onFlightComplete;
    Engine::SceneObject* m_flightTarget = nullptr;
    bool m_continueFlight = false;
    Engine::TaskHandle m_taskHideEffect;
    Engine::EventHandle m_symbolListener = 0;
};
