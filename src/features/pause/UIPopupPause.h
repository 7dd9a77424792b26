#pragma once
// The in-game menu, opened from the pause button and by the back key in the game scene. While it
// is enabled game time stands still (time scale 0): board animations, effect-sound end timers and
// scaled waits stop; popups opened over it keep it enabled, so the game stays frozen until the
// menu itself has closed. It animates on unscaled time for that reason.
#include <string>

#include "ui/Listeners.h"
#include "ui/PopupBaseAnimation.h"

namespace Engine {
class Button;
class Image;
class Text;
class SceneObject;
} // namespace Engine

class UIPopupPause : public PopupBaseAnimation {
public:
    Engine::Text* m_textTitle = nullptr;
    Engine::Button* m_btnShop = nullptr;
    Engine::Text* m_textShop = nullptr;
    Engine::Button* m_btnSound = nullptr;
    Engine::Text* m_textSound = nullptr;
    Engine::Image* m_imgSound = nullptr;
    Engine::Button* m_btnVibrator = nullptr;
    Engine::Text* m_textVibrator = nullptr;
    Engine::Image* m_imgVibrator = nullptr;
    // The Symbols toggle: white shapes on the balls, one per colour.
    Engine::Button* m_btnSymbol = nullptr;
    Engine::Text* m_textSymbol = nullptr;
    Engine::Image* m_imgSymbol = nullptr;
    Engine::Button* m_btnSkin = nullptr;
    Engine::Text* m_textSkin = nullptr;
    Engine::SceneObject* m_objSkinAlert = nullptr;
    Engine::Button* m_btnLangauge = nullptr;
    Engine::Text* m_textLangauge = nullptr;
    Engine::Button* m_btnLevel = nullptr;
    Engine::Text* m_textLevel = nullptr;
    Engine::Button* m_btnHome = nullptr;
    Engine::Text* m_textHome = nullptr;
    Engine::Button* m_btnBackup = nullptr;
    Engine::Text* m_textBackup = nullptr;
    Engine::Button* m_btnRestore = nullptr;
    Engine::Text* m_textRestore = nullptr;
    // The full-screen switch, shown only where the platform has one (a browser page); the Symbols
    // toggle then takes the left half of its row.
    Engine::Button* m_btnFullscreen = nullptr;
    Engine::Text* m_textFullscreen = nullptr;
    Engine::Image* m_imgFullscreen = nullptr;
    Engine::Button* m_btnContinue = nullptr;
    Engine::Text* m_textContinue = nullptr;
    // Sprite resource names of the two toggle icons.
    std::string m_spriteEnableSound = "ui/sound_on";
    std::string m_spriteDisableSound = "ui/sound_off";
    std::string m_spriteEnableVibrator = "ui/vibrate_on";
    std::string m_spriteDisableVibrator = "ui/vibrate_off";
    std::string m_spriteEnableSymbol = "ui/symbol_on";
    std::string m_spriteDisableSymbol = "ui/symbol_off";
    std::string m_spriteEnterFullscreen = "ui/fullscreen_enter";
    std::string m_spriteLeaveFullscreen = "ui/fullscreen_leave";

    void OnClickShop();
    void OnClickSound();
    void OnClickVibrator();
    void OnClickSymbol();
    void OnClickFullscreen();
    void OnClickSkin();
    void OnClickLanguage();
    void OnClickLevel();
    void OnClickHome();
    // Back up or restore the progress through the game service (signing in first when needed).
    void OnClickBackup();
    void OnClickRestore();
    void OnClickContinue();
    // Ends the game on screen and goes to the title (closing every popup), unless a scene change
    // is under way.
    static void LeaveForTitle();
    void AndroidBackKey() override;
    void AddButtonEvent() override;
    void RemoveButtonEvent() override;
    void BindFields(Engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetText();
    void SetSoundIcon();
    void SetVibratorIcon();
    void SetSymbolIcon();
    void SetFullscreenSwitch();
    void SetSkinAlert();
    Listeners m_changeEvents;
    Listeners m_buttons;
};
