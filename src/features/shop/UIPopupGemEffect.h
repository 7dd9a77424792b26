#pragma once
// The flying-gem effect: gem images burst around the middle of the screen and fly along short
// curves into a gem counter, each arrival moving its share of the pending gems into the balance;
// whatever is still pending is credited at the end. All waits are real time, so it also runs while
// the game's time scale is 0.
#include <functional>
#include <vector>

#include "engine/core/FrameTask.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Vector3.h"
#include "ui/PopupBase.h"

namespace Engine {
class Image;
class SceneObject;
class Transform;
} // namespace Engine
class UIGem;

class UIPopupGemEffect : public PopupBase {
public:
    Engine::SceneObject* m_transUIGem = nullptr;
    Engine::SceneObject* m_transRootGemEffect = nullptr;
    Engine::SceneObject* m_objArriveParticle = nullptr;
    std::vector<Engine::Image*> m_arrayImgEffectGems;
    UIGem* m_uiGem = nullptr;
    int m_effectCount = 0;

    void SetData(int gemCount, std::function<void()> onComplete);
    bool IsRunning() const { return m_effectTask.IsValid(); }

    void BindFields(Engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CreateGem();
    // Puts the effect's counter over the counter of the popup beneath it, so the gems land where
    // the player already looks; with none beneath, the counter stays where the layout has it.
    void PlaceOverCounterBeneath();
    void HideAll();
    Engine::FrameTask ShowEffect(int gemCount, std::function<void()> onComplete);
    Engine::FrameTask FlyGem(Engine::Image* gem, Engine::Vector3 target, int amount, bool isLast);

    Engine::TaskHandle m_effectTask;
    bool m_hasLayoutPosition = false;
    Engine::Vector2 m_layoutPosition{};
};
