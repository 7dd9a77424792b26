/*
 * Runs scene changes and the stack of open popups, and passes focus and the back key to whichever
 * is on top. A scene change covers the screen, loads the empty scene, then the wanted one, and
 * finally calls the hook the new scene registered through SetActionOpenSceneComplete. Popups are
 * created once per type, cached, and merely hidden on close. m_listOpenPopup holds the open ones
 * with the topmost last; opening and closing update it before SetPopupBack, which derives the
 * backdrop from it.
 */
#include "ui/UIManager.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

#include "engine/core/FieldBinder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Pointer.h"
#include "engine/render/Camera.h"
#include "engine/resources/Templates.h"
#include "util/SceneSingleton.h"
#include "ui/UIButtonParticle.h"
#include "ui/UIFadeOutIn.h"
#include "ui/UIPopupBack.h"

namespace {

// The cover is black from the first frame of a change.
constexpr float kInstantFade = 0.000001f;

// Falls back in two stages: a resource without the component gets one added, and a missing
// resource is replaced by an empty object. Such a manager may lack its cover, backdrop or
// particle, which is why the methods below test those fields before use.
UIManager* CreateManager()
{
    Engine::SceneObject* object = Engine::Templates::Instantiate("UIManager");
    UIManager* manager = object ? object->GetComponent<UIManager>() : nullptr;
    if (!manager) {
        Engine::Log::Error("UIManager resource missing or without its component: a bare manager is used");
        if (!object)
            object = Engine::SceneObject::Create("UIManager");
        manager = object->AddComponent<UIManager>();
    }
    Engine::Transform& transform = object->GetTransform();
    transform.SetLocalPosition({});
    transform.SetLocalEulerAngles({});
    transform.SetLocalScale(Engine::Vector3::One());
    return manager;
}

} // namespace

UIManager& UIManager::Instance() { return Game::FindOrCreateSingleton<UIManager>(CreateManager); }

UIManager* UIManager::TryInstance() { return Game::FindLiveSingleton<UIManager>(); }

void UIManager::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("fadeOutIn", fadeOutIn);
    binder.Bind("m_popupBack", m_popupBack);
    binder.Bind("m_popupCatch", m_popupCatch);
    binder.Bind("m_transRootPopup", m_transRootPopup);
    binder.Bind("m_btnParticle", m_btnParticle);
}

void UIManager::OnCreate()
{
    // The manager must outlive the scenes it switches between: the scene-change task runs on it,
    // and cached popups are its children by default.
    GetGameObject().SetSurviveSceneChange(true);
    if (!m_transRootPopup)
        m_transRootPopup = &GetGameObject();
    if (m_btnParticle)
        m_btnParticle->GetGameObject().SetActive(false);
    if (m_popupBack)
        m_popupBack->GetGameObject().SetActive(false);
    if (m_popupCatch)
        m_popupCatch->GetGameObject().SetActive(false);
}

void UIManager::ShowButtonParticle()
{
    if (!m_btnParticle)
        return;
    const Engine::Vector2 pointer = Engine::Input::GetPointerPosition();
    m_btnParticle->ShowParticle(Engine::View::Current().ScreenToWorld(pointer));
}

// Turns a typeid name into the plain class name: "N4Game9PopupShopE" becomes "Game::PopupShop" and
// then "PopupShop". A name that cannot be demangled is used as it is.
std::string UIManager::DemangleBareName(const char* mangled)
{
    int status = 0;
    // The demangler returns a buffer from malloc, so it has to be released with std::free and not
    // delete.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && plain) ? plain.get() : mangled;
    if (const auto colon = name.rfind("::"); colon != std::string::npos)
        name = name.substr(colon + 2);
    return name;
}

// Scene changes -------------------------------------------------------------------------------

void UIManager::SetActionOpenSceneComplete(Callback onCompleteOpenScene, Callback onBackKeyScene, Callback onFocusScene,
                                           Callback onDefocusScene)
{
    m_onCompleteOpenScene = std::move(onCompleteOpenScene);
    m_onBackKeyScene = std::move(onBackKeyScene);
    m_onFocusScene = std::move(onFocusScene);
    m_onDefocusScene = std::move(onDefocusScene);
}

void UIManager::StartSceneChange(std::type_index scene, std::string sceneName, std::function<bool()> isShowNextScene,
                                 Callback onCompleteFadeOut, Callback onCompleteFadeIn)
{
    // A newer change replaces one still running (the cover is black either way).
    StopTask(m_taskScene);
    ++m_sceneChangeCount;
    m_taskScene = StartTask(RunSceneChange(scene, std::move(sceneName), std::move(isShowNextScene), std::move(onCompleteFadeOut),
                                           std::move(onCompleteFadeIn)));
}

// The arguments are taken by value because the coroutine goes on over many frames, long after the
// caller's own variables are gone.
Engine::FrameTask UIManager::RunSceneChange(std::type_index scene, std::string sceneName, std::function<bool()> isShowNextScene,
                                            Callback onCompleteFadeOut, Callback onCompleteFadeIn)
{
    m_sceneFadeState = FADE_STATE::FADE_OUT;
    if (fadeOutIn)
        fadeOutIn->FadeOut(kInstantFade);
    Engine::Templates::LoadScene(kSceneEmptyName);
    co_await Engine::WaitWhile([] { return Engine::Templates::IsSceneLoading(); });

    // This runs behind the cover, between the two scenes. The next scene is then held back until
    // isShowNextScene answers true; an empty function means no wait.
    if (onCompleteFadeOut)
        onCompleteFadeOut();
    if (isShowNextScene)
        co_await Engine::WaitUntil(isShowNextScene);

    // Erasing before adding keeps each scene type in the list once, with the newest at the end.
    std::erase(listOpenScene, scene);
    listOpenScene.push_back(scene);
    Engine::Templates::LoadScene(sceneName);
    co_await Engine::WaitWhile([] { return Engine::Templates::IsSceneLoading(); });
    co_await Engine::NextFrame();

    m_sceneFadeState = FADE_STATE::FADE_IN;
    if (fadeOutIn) {
        // The cover calls onCompleteFadeIn itself; the branch without a cover calls it directly,
        // so it runs either way and before the scene's own hook.
        const Engine::TaskHandle fade = fadeOutIn->FadeIn(fadeOutIn->m_fadeTime, onCompleteFadeIn);
        UIFadeOutIn* cover = fadeOutIn;
        co_await Engine::WaitWhile([cover, fade] { return cover->IsTaskRunning(fade); });
    } else if (onCompleteFadeIn) {
        onCompleteFadeIn();
    }

    // This change is over before the scene hears of it, so that the scene may start the next one
    // (the terms scene does) without stopping the task that calls it.
    m_taskScene = {};
    const std::uint64_t change = m_sceneChangeCount;
    if (m_onCompleteOpenScene)
        m_onCompleteOpenScene();
    // If the hook has started another change, the count has moved on, say from 4 to 5, and the
    // fade state now belongs to that change. Resetting it here would let the back key reach the
    // scene in the middle of it.
    if (change == m_sceneChangeCount)
        m_sceneFadeState = FADE_STATE::NONE;
}

// Popups --------------------------------------------------------------------------------------

PopupBase* UIManager::GetCurrentOpenPopup() const
{
    return m_listOpenPopup.empty() ? nullptr : m_listOpenPopup.back().popupBase;
}

// Compares the exact dynamic type, so asking for a base class does not find a popup derived from
// it.
PopupBase* UIManager::FindOpenPopup(std::type_index type) const
{
    for (const PopupData& data : m_listOpenPopup)
        if (data.popupBase && std::type_index(typeid(*data.popupBase)) == type)
            return data.popupBase;
    return nullptr;
}

void UIManager::Defocus()
{
    if (PopupBase* top = GetCurrentOpenPopup())
        top->OnDefocus();
    else if (m_onDefocusScene)
        m_onDefocusScene();
}

void UIManager::Focus()
{
    if (PopupBase* top = GetCurrentOpenPopup())
        top->OnFocus();
    else if (m_onFocusScene)
        m_onFocusScene();
}

// Returns the cached popup of the type or builds it from the resource `name`. Null means the
// resource is missing, could not be built or carries the wrong component; in that last case the
// new object is destroyed again.
PopupBase* UIManager::LoadPopup(std::type_index type, const std::string& name)
{
    for (const PopupData& data : m_listCachedPopup)
        if (data.popupBase && std::type_index(typeid(*data.popupBase)) == type)
            return data.popupBase;

    if (!Engine::Templates::Exists(name)) {
        Engine::Log::Error("No Resources = " + name);
        return nullptr;
    }
    Engine::SceneObject* object = Engine::Templates::Instantiate(name, m_transRootPopup);
    if (!object)
        return nullptr;
    PopupBase* popup = object->GetComponent<PopupBase>();
    // The null test has to come first, because typeid on a dereferenced null pointer throws
    // std::bad_typeid.
    if (!popup || std::type_index(typeid(*popup)) != type) {
        Engine::Log::Error("Popup resource " + name + " does not carry its popup component");
        Engine::SceneObject::Destroy(object);
        return nullptr;
    }
    Engine::Transform& transform = object->GetTransform();
    transform.SetLocalPosition({});
    transform.SetLocalScale(Engine::Vector3::One());
    m_listCachedPopup.emplace_back(popup, 0.0f, false, false);
    return popup;
}

PopupBase* UIManager::OpenPopupOfType(std::type_index type, const std::string& name, float backAlpha, bool isBackRaycastTarget,
                                      bool isBackSort)
{
    // Whatever is on top now, a popup or the scene, hears that it loses focus before the list
    // changes.
    Defocus();
    PopupBase* popup = LoadPopup(type, name);
    if (!popup) {
        Engine::Log::Error("Open Popup Fail");
        return nullptr;
    }
    const PopupData data(popup, backAlpha, isBackRaycastTarget, isBackSort);
    Engine::Log::Info(popup->GetGameObject().GetName());
    popup->GetGameObject().SetActive(true);
    // Later siblings are drawn over earlier ones, so a cached popup is brought to the front each
    // time it opens.
    popup->GetGameObject().SetAsLastSibling();

    std::erase(m_listOpenPopup, data);
    m_listOpenPopup.push_back(data);
    SetPopupBack();
    return popup;
}

void UIManager::ClosePopupOfType(std::type_index type)
{
    PopupBase* popup = FindOpenPopup(type);
    if (!popup) {
        Engine::Log::Error("No Popup");
        return;
    }
    // An animated popup only begins to close here and stays in the open list until its animation
    // ends; the others are gone when this returns.
    if (auto* animated = dynamic_cast<PopupBaseAnimation*>(popup))
        animated->Close();
    else
        ClosePopup(popup);
}

void UIManager::ClosePopup(PopupBase* popup)
{
    if (!popup)
        return;
    // Defocus comes before the removal, so a closing popup that is on top still hears it. Focus
    // comes after, so it reaches the popup underneath, or the scene when none is left.
    Defocus();
    popup->GetGameObject().SetActive(false);
    popup->GetGameObject().SetAsFirstSibling();

    const auto it = std::find_if(m_listOpenPopup.begin(), m_listOpenPopup.end(),
                                 [popup](const PopupData& data) { return data.popupBase == popup; });
    if (it == m_listOpenPopup.end())
        Engine::Log::Error("Remove Popup Fail(Not In OpenPopupList) : " + popup->GetGameObject().GetName());
    else
        m_listOpenPopup.erase(it);

    Focus();
    SetPopupBack();
}

void UIManager::CloseAllPopup()
{
    // Works on a copy, since ClosePopup erases from m_listOpenPopup and would invalidate the
    // iterators. Going backwards closes the topmost popup first.
    const std::vector<PopupData> open = m_listOpenPopup;
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (auto* animated = dynamic_cast<PopupBaseAnimation*>(it->popupBase))
            animated->Close();
        else
            ClosePopup(it->popupBase);
    }
}

namespace {
// Moves `layer` to the child position directly beneath `popup` (both children of the popup root).
void PlaceBeneath(Engine::SceneObject& layer, const Engine::SceneObject& popup)
{
    const int at = popup.GetSiblingIndex();
    // Taking the layer out from below the popup shifts the popup down by one, hence at - 1: with
    // the layer at 1 and the popup at 4, the layer goes to 3 and the popup ends at 4 again. From
    // above, at 6, the layer takes 4 and pushes the popup to 5.
    layer.SetSiblingIndex(layer.GetSiblingIndex() < at ? at - 1 : at);
}

void ShowLayer(UIPopupBack* layer, const PopupData& data)
{
    layer->GetGameObject().SetActive(true);
    layer->SetBack(data.backAlpha, data.isBackRaycastTarget);
    PlaceBeneath(layer->GetGameObject(), data.popupBase->GetGameObject());
}
} // namespace

// Looks from the top down for the first popup that wants a backdrop and the first that also
// darkens. If a popup with alpha 0 lies over one with 0.7, these differ: m_popupBack stays dark
// beneath the lower popup and m_popupCatch goes beneath the upper one with that popup's touch
// setting. Without m_popupCatch, the single backdrop follows the upper popup.
void UIManager::SetPopupBack()
{
    if (!m_popupBack)
        return;
    const PopupData* top = nullptr;
    const PopupData* dimmed = nullptr;
    for (auto it = m_listOpenPopup.rbegin(); it != m_listOpenPopup.rend() && !dimmed; ++it) {
        if (!it->isBackSort || !it->popupBase)
            continue;
        if (!top)
            top = &*it;
        if (it->backAlpha > 0.0f)
            dimmed = &*it;
    }
    const bool split = m_popupCatch && top && dimmed && dimmed != top;
    if (m_popupCatch && !split)
        m_popupCatch->GetGameObject().SetActive(false);
    if (!top) {
        m_popupBack->GetGameObject().SetActive(false);
        return;
    }
    ShowLayer(m_popupBack, split ? *dimmed : *top);
    if (split)
        ShowLayer(m_popupCatch, *top);
}

// The result tells whether the key was used up. During a scene change it is swallowed without
// reaching the scene; false comes back only when there is neither an open popup nor a scene hook.
bool UIManager::AndroidBackKey()
{
    if (PopupBase* top = GetCurrentOpenPopup()) {
        top->AndroidBackKey();
        return true;
    }
    if (m_onBackKeyScene) {
        if (m_sceneFadeState == FADE_STATE::NONE)
            m_onBackKeyScene();
        return true;
    }
    return false;
}
