#pragma once
// The skin popup: three tabs (cap, bottle, background), each with the list of its skins. A tap on
// a skin selects it, and equips it when it is open; the buy button shows the price of a selected
// locked skin and buys it, or opens the shop when the gems are short. The gem counter sits at
// the top. Leaving a tab switches its new-skin alert off; closing resets the selection to the
// equipped skins.
#include <string>
#include <vector>

#include "data/Enums.h"
#include "ui/Listeners.h"
#include "ui/PopupBaseAnimation.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class SceneObject;
class Text;
} // namespace Engine
class UIGem;
class UISkinItem;

class UIPopupSkin : public PopupBaseAnimation {
public:
    Engine::Button* m_btnClose = nullptr;
    Engine::Text* m_textTitle = nullptr;
    Engine::Button* m_btnCap = nullptr;
    Engine::Image* m_imgCapPad = nullptr;
    Engine::Text* m_textCap = nullptr;
    Engine::SceneObject* m_objAlertCap = nullptr;
    Engine::Button* m_btnBottle = nullptr;
    Engine::Image* m_imgBottlePad = nullptr;
    Engine::Text* m_textBottle = nullptr;
    Engine::SceneObject* m_objAlertBottle = nullptr;
    Engine::Button* m_btnBG = nullptr;
    Engine::Image* m_imgBGPad = nullptr;
    Engine::Text* m_textBG = nullptr;
    Engine::Button* m_btnBuy = nullptr;
    Engine::Text* m_textPrice = nullptr;
    Engine::CanvasGroup* m_canvasGroupRootCap = nullptr;
    Engine::CanvasGroup* m_canvasGroupRootBottle = nullptr;
    Engine::CanvasGroup* m_canvasGroupRootBG = nullptr;
    // Sprite resource names of the chosen and the other tabs' pads.
    std::string m_spriteEnableBtnPad = "ui/pad_blue";
    std::string m_spriteDisableBtnPad = "ui/pad_white";
    std::vector<UISkinItem*> m_arrayCapSkinItem;
    std::vector<UISkinItem*> m_arrayBottleSkinItem;
    std::vector<UISkinItem*> m_arrayBGSkinItem;
    SKIN_TYPE m_type = SKIN_TYPE::CAP;
    // The gem counter's parent, and the counter (made once).
    Engine::SceneObject* m_transRootUIGem = nullptr;
    UIGem* m_uiGem = nullptr;

    void SetTranslate();
    void OnChangeSelect(SKIN_TYPE type, bool isInit);
    void SetAlert();
    void SetData();
    void SetBuyButton();
    void OnClickBuy();
    void OnClickClose();
    void OnClickCap();
    void OnClickBottle();
    void OnClickBG();
    void AndroidBackKey() override;
    void AddButtonEvent() override;
    void RemoveButtonEvent() override;
    void BindFields(Engine::FieldBinder& binder) override;

    // Grid of the list entries under each tab: columns, and the distance between entry centres.
    static constexpr int kColumns = 4;
    static constexpr float kCellWidth = 158.0f;
    static constexpr float kCellHeight = 218.0f;
    // The size the chip labels under the tiles are drawn at when every label of their list fits.
    static constexpr int kChipLabelSize = 28;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CreateItems();
    void FitChipLabels();
    std::vector<UISkinItem*>& GetItems(SKIN_TYPE type);
    Engine::CanvasGroup* GetRoot(SKIN_TYPE type);
    Listeners m_changeEvents;
    Listeners m_buttons;
};
