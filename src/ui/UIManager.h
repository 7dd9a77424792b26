#pragma once
// The one place where screens change. It owns the black cover of scene changes, the stack of
// open popups with their one shared backdrop, and the button-press particle; all survive scene
// changes (the manager's object does).
//
//   UIManager::Instance().SetScene<SceneGame>(true);                  // faded change of scene
//   auto* pause = UIManager::Instance().OpenPopup<UIPopupPause>(0.9f, true, true);
//   UIManager::Instance().ClosePopup<UIPopupPause>();                 // plays its close animation
//
// A popup is made from the layout named after its class ("UIPopupPause"), cached under the popup
// root and reused; every popup class exists at most once.
#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseAnimation.h"
#include "ui/PopupData.h"
#include "ui/SceneName.h"

namespace Engine {
class SceneObject;
}
class UIFadeOutIn;
class UIPopupBack;
class UIButtonParticle;

class UIManager : public Engine::Component {
public:
    enum class FADE_STATE : int32_t { NONE = 0, FADE_OUT = 1, FADE_IN = 2 };
    using PopupData = ::PopupData;
    using Callback = std::function<void()>;

    // The manager among the loaded objects, or a new one from the "UIManager" layout.
    static UIManager& Instance();
    // The manager if one is running; null otherwise (never creates one).
    static UIManager* TryInstance();

    UIFadeOutIn* fadeOutIn = nullptr;
    UIPopupBack* m_popupBack = nullptr;
    // A clear touch catcher for an overlay without dimming (the flying gems) that opens over a
    // dimmed dialog: the dialog keeps the backdrop beneath it, the overlay catches touches here.
    UIPopupBack* m_popupCatch = nullptr;
    Engine::SceneObject* m_transRootPopup = nullptr;
    UIButtonParticle* m_btnParticle = nullptr;
    FADE_STATE m_sceneFadeState = FADE_STATE::NONE;
    std::vector<std::type_index> listOpenScene;
    std::vector<PopupData> m_listOpenPopup;
    std::vector<PopupData> m_listCachedPopup;
    Callback m_onCompleteOpenScene, m_onBackKeyScene, m_onFocusScene, m_onDefocusScene;

    // The press particle at the pointer (the sound manager calls it for every button sound).
    void ShowButtonParticle();

    // Scene changes --------------------------------------------------------------------------
    template <class TScene>
    void SetScene(bool withFade, Callback onCompleteFadeOut = {}, Callback onCompleteFadeIn = {})
    {
        (void)withFade; // every change is faded
        listOpenScene.clear();
        StartSceneChange(typeid(TScene), TScene::sceneName.name, {}, std::move(onCompleteFadeOut), std::move(onCompleteFadeIn));
    }
    // Waits after the fade-out until isShowNextScene answers true (tested once per frame).
    template <class TScene>
    void SetScene(std::function<bool()> isShowNextScene, Callback onCompleteFadeOut = {}, Callback onCompleteFadeIn = {})
    {
        listOpenScene.clear();
        StartSceneChange(typeid(TScene), TScene::sceneName.name, std::move(isShowNextScene), std::move(onCompleteFadeOut),
                         std::move(onCompleteFadeIn));
    }
    void SetActionOpenSceneComplete(Callback onCompleteOpenScene, Callback onBackKeyScene, Callback onFocusScene,
                                    Callback onDefocusScene);
    bool IsSceneChanging() const { return m_sceneFadeState != FADE_STATE::NONE; }

    // Popups ---------------------------------------------------------------------------------
    template <class TPopup>
    TPopup* OpenPopup(float backAlpha, bool isBackRaycastTarget, bool isBackSort)
    {
        return static_cast<TPopup*>(OpenPopupOfType(typeid(TPopup), BareClassName<TPopup>(), backAlpha, isBackRaycastTarget, isBackSort));
    }
    // The lowest open popup of exactly that class: animated ones play their close, plain ones
    // close at once. "No Popup" when none is open.
    template <class TPopup>
    void ClosePopup()
    {
        ClosePopupOfType(typeid(TPopup));
    }
    void ClosePopup(PopupBase* popup);
    void CloseAllPopup();
    template <class TPopup>
    TPopup* GetOpenPopup() const
    {
        return static_cast<TPopup*>(FindOpenPopup(typeid(TPopup)));
    }
    PopupBase* GetCurrentOpenPopup() const;

    // The back key: the top popup, else the scene (not while a scene change runs). False when
    // nobody took it.
    bool AndroidBackKey();

    // The backdrop's child position and state after the stack changed (also used by tests): it sits
    // beneath the top popup that sorts it, with that popup's alpha; when that popup does not dim
    // (alpha 0) and a dimmed one lies below, the dim stays beneath the dimmed one and the catcher
    // takes the overlay's touches.
    void SetPopupBack();

    void BindFields(Engine::FieldBinder& binder) override;

    // "UIPopupPause" for class UIPopupPause (the resource name of a popup class).
    template <class T>
    static std::string BareClassName()
    {
        return DemangleBareName(typeid(T).name());
    }
    static std::string DemangleBareName(const char* mangled);

protected:
    void OnCreate() override;

private:
    void StartSceneChange(std::type_index scene, std::string sceneName, std::function<bool()> isShowNextScene,
                          Callback onCompleteFadeOut, Callback onCompleteFadeIn);
    Engine::FrameTask RunSceneChange(std::type_index scene, std::string sceneName, std::function<bool()> isShowNextScene,
                                     Callback onCompleteFadeOut, Callback onCompleteFadeIn);
    PopupBase* OpenPopupOfType(std::type_index type, const std::string& name, float backAlpha, bool isBackRaycastTarget,
                               bool isBackSort);
    PopupBase* LoadPopup(std::type_index type, const std::string& name);
    void ClosePopupOfType(std::type_index type);
    PopupBase* FindOpenPopup(std::type_index type) const;
    void Defocus();
    void Focus();

    Engine::TaskHandle m_taskScene;
    std::uint64_t m_sceneChangeCount = 0;
};
