#pragma once
// What the local ad network puts on screen, on the game's thread: the banner strip at the bottom
// while a banner is loaded and not hidden, and a full-screen overlay for an interstitial or
// rewarded advertisement with a countdown and a close button. An interstitial may be closed once
// its countdown has run out; a rewarded one at any time, but it earns its reward only when the
// countdown has run out. While an overlay is up the application is paused (covered); the
// countdown runs on unscaled time, so the paused game does not hold it.
//
// Built from the layout "AdScreen"; without it the overlay still runs (nothing is drawn).
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

namespace LocalAds {

class FullScreenAdCore;

class AdScreen : public Engine::Component {
public:
    static AdScreen& Instance();

    void BindFields(Engine::FieldBinder& binder) override;

    // The advertisement on screen (null when none), and what the overlay shows.
    const FullScreenAdCore* GetCurrent() const { return m_current.get(); }
    float GetRemainingSeconds() const { return m_remaining; }
    bool IsCloseEnabled() const;
    // The close button's action (a tap, or the script driver).
    void OnClickClose();

    Engine::SceneObject* m_objBanner = nullptr;
    Engine::Text* m_txtBanner = nullptr;
    Engine::SceneObject* m_objFullScreen = nullptr;
    Engine::Text* m_txtTitle = nullptr;
    Engine::Text* m_txtUnit = nullptr;
    Engine::Text* m_txtCountdown = nullptr;
    Engine::Image* m_imgProgress = nullptr;
    Engine::Button* m_btnClose = nullptr;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void UpdateBanner();
    void Open(std::shared_ptr<FullScreenAdCore> ad);
    void Tick();
    void Close();
    void Refresh();

    std::shared_ptr<FullScreenAdCore> m_current;
    float m_duration = 0.f;
    float m_remaining = 0.f;
    bool m_countdownDone = false;
    std::string m_bannerUnit;
    uint64_t m_closeHandle = 0;
};

} // namespace LocalAds
