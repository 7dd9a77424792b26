#pragma once
// One skin in the skin popup's list: its icon on a pad that tells locked, open or in use, the
// opening level of a locked skin, the selection marker and the new marker. A tap runs the click
// action with its skin record.
#include <functional>
#include <string>

#include "data/Enums.h"
#include "data/runtime/DataRecords.h"
#include "engine/core/Component.h"
#include "ui/Listeners.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class SceneObject;
class Text;
} // namespace Engine

class UISkinItem : public Engine::Component {
public:
    Engine::Button* m_btnClick = nullptr;
    Engine::Image* m_imgPad = nullptr;
    Engine::SceneObject* m_objSelect = nullptr;
    Engine::Image* m_imgIcon = nullptr;
    Engine::CanvasGroup* m_canvasGroupUse = nullptr;
    Engine::RectTransform* m_rectUseIcon = nullptr;
    Engine::Text* m_textUse = nullptr;
    Engine::CanvasGroup* m_canvasGroupLock = nullptr;
    Engine::RectTransform* m_rectLockIcon = nullptr;
    Engine::Text* m_textLevel = nullptr;
    Engine::CanvasGroup* m_canvasGroupOpen = nullptr;
    Engine::Text* m_textOpen = nullptr;
    Engine::SceneObject* m_objAlertNew = nullptr;
    // Sprite resource names of the three pads.
    std::string m_spriteLock = "ui/pad_grey";
    std::string m_spriteOpen = "ui/pad_white";
    std::string m_spriteUse = "ui/pad_mint";
    std::string m_spriteLockIcon = "ui/lock";  // beside the open level
    std::string m_spritePriceIcon = "ui/gem";  // beside the price of a skin no level opens
    SKIN_TYPE m_type = SKIN_TYPE::CAP;
    SkinData* m_skinData = nullptr;
    std::function<void(SkinData&)> m_actionClick;

    void SetData(SKIN_TYPE type, SkinData* skinData, std::function<void(SkinData&)> actionClick);
    // The text beside the lock of a locked skin: "Lv{open level}", or the price for a kind that
    // no level opens (backgrounds).
    static std::string GetLockText(SKIN_TYPE type, const SkinData& skinData);
    void SetTranslate();
    void OnClick();

    void BindFields(Engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetIcon();
    void SetState();
    Engine::FrameTask SetIconPosition();
    Listeners m_listeners;
    Engine::TaskHandle m_taskPosition;
};
