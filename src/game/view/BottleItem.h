#pragma once
// One bottle on screen: its sprite and cap (following the equipped skins), its ball views, the
// hint marker, the completion dip with cap and particles, the fade-in and the end-of-level
// bobbing. A tap on its collider goes to the game scene controller through m_actionSelectBottle.
#include "engine/core/Component.h"
#include "engine/input/PointerHandler.h"
#include "data/board/BottleData.h"
#include "ui/Listeners.h"
#include "util/Action.h"

#include <array>
#include <functional>
#include <vector>

namespace Engine {
class SpriteRenderer;
class SceneObject;
} // namespace Engine
class BallItem;

class BottleItem : public Engine::Component, public Engine::PointerHandler {
public:
    static constexpr float kBallGap = 0.72f;

    float m_ballGap = kBallGap;
    Engine::SceneObject* m_transRoot = nullptr;
    Engine::SceneObject* m_transRootBall = nullptr;
    // The bottle is drawn twice: whole behind the balls, and faintly in front of them so the
    // glass and its highlights lie over the balls without washing their colours out.
    static constexpr float kBottleFrontAlpha = 0.4f;

    Engine::SpriteRenderer* m_spriteRendererBottle = nullptr;
    Engine::SpriteRenderer* m_spriteRendererBottleFront = nullptr;
    Engine::SpriteRenderer* m_spriteRendererCap = nullptr;
    Engine::SpriteRenderer* m_spriteRendererCapCat = nullptr;
    Engine::SceneObject* m_objCap = nullptr;
    Engine::SceneObject* m_objCompleteParticle = nullptr;
    std::vector<Engine::SceneObject*> m_arrayCompleteParticle;
    Engine::SceneObject* m_objHint = nullptr;
    int m_bottleIndex = -1;
    bool m_isComplete = false;
    std::function<void(int)> m_actionSelectBottle;
    std::array<BallItem*, 4> m_arrayBallItems{};
    BottleData* m_bottleData = nullptr;

    void SetData(int bottleIndex, BottleData* bottleData, std::function<void(int)> actionSelectBottle);
    void ShowAppearEffect();
    void CheckComplete(bool isInit);
    void ShowEndEffect();
    void ShowHint(bool isEnable);
    void SetSelectBottle(bool isSelected, bool isMoveBall, Util::Action<> onComplete, bool isMute);
    BallItem* PickOutLastBallItem();
    BallItem* GetLastBallItem() const;
    int PushNewBall(BallItem* ballItem);
    void PushMoveBall(BallItem* ballItem, bool isAnimate);
    void OpenBall();
    void SetActiveBallTrail(bool isEnable);
    // The bottle and cap sprites of the equipped skins.
    void ApplySkins();
    // The ball views held, bottom first (tests and the view checks of the controller).
    int GetBallItemCount() const;

    // Whether a tap on this bottle reaches the controller: not when the bottle is complete or a
    // popup is open, unless the popup on top is the tutorial.
    bool IsTapAccepted() const;
    void OnTap();
    void OnPointerDown(const Engine::PointerEvent& event) override;

    void BindFields(Engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CreateBallItem();
    void SetAlpha(float alpha);
    void TintParticles(Engine::SceneObject& variant) const;

    Listeners m_skinEvents;
    Engine::TaskHandle m_taskRoot;
    Engine::TaskHandle m_taskAppear;
};
