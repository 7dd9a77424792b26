/*
 * Declares a list cell that can be filled again through SetData to show another entry. The widget
 * pointers start null and are filled by BindFields; the record, the last cleared level and the
 * callbacks come from SetData. RefreshCellView redraws the whole cell from these, SetItemState
 * only the part that follows the claim flags and the reached state.
 */
#pragma once
// One milestone of the pass list: its level, the free reward (a tap) and the advertisement reward
// (a rewarded advertisement), with their claimed and reached states.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"
#include "ui/Listeners.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class SceneObject;
class Text;
} // namespace Engine
struct PassData;

class UIPassItem : public Engine::Component {
public:
    Engine::CanvasGroup* m_canvasGroup = nullptr;
    Engine::Image* m_imgLevelPad = nullptr;
    Engine::Text* m_textLevel = nullptr;
    Engine::SceneObject* m_objAlert = nullptr;
    Engine::Text* m_textComplete = nullptr;
    Engine::Text* m_textClear = nullptr;
    Engine::Button* m_btnFree = nullptr;
    Engine::Image* m_imgFreePad = nullptr;
    // A plain scene object despite its prefix, as it is only switched on and off.
    Engine::SceneObject* m_imgFreePadEffect = nullptr;
    Engine::Image* m_imgFreeGemIcon = nullptr;
    Engine::Text* m_textFreeGemCount = nullptr;
    Engine::SceneObject* m_objFreeCheck = nullptr;
    Engine::Button* m_btnAds = nullptr;
    Engine::Image* m_imgAdsPad = nullptr;
    Engine::Image* m_imgAdsGemIcon = nullptr;
    Engine::Text* m_textAdsGemCount = nullptr;
    Engine::SceneObject* m_objAdsIcon = nullptr;
    Engine::SceneObject* m_objNoAds = nullptr;
    Engine::SceneObject* m_objPayCheck = nullptr;
    // Names passed to SetSprite. The level pad takes the complete one only when the milestone is
    // reached and both rewards are claimed.
    std::string m_spriteEnableLevelPad = "ui/pad_blue";
    std::string m_spriteCompleteLevelPad = "ui/pad_mint";
    std::string m_spriteEnableBtnPad = "ui/pad_yellow";
    std::string m_spriteCompleteBtnPad = "ui/pad_grey";

    // Not owned. Null until SetData, and no click callback runs while it is.
    PassData* m_passData = nullptr;
    std::function<void(PassData&)> m_actionClickPremium;
    std::function<void(PassData&)> m_actionClickFree;
    int m_lastClearLevel = 0;
    // Recomputed on each refresh as m_lastClearLevel >= level: a milestone at level 10 opens at
    // 10, not at 9.
    bool m_isOpen = false;

    void SetData(PassData* passData, int lastClearLevel, std::function<void(PassData&)> actionClickPremium,
                 std::function<void(PassData&)> actionClickFree);
    void RefreshCellView();
    void SetItemState();
    void OnClickFree();
    void OnClickAds();

    void BindFields(Engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetTranslate();
    void ChangeAdsState();
    Engine::FrameTask SetPosition();

    Listeners m_listeners;
};
