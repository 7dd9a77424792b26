/*
 * Test popups and scenes write each hook the manager calls into one shared list as "Owner.Hook",
 * so a test can clear the list, drive the manager and compare the exact sequence. Popups take
 * their owner name from a template argument, scenes from their game object. RegisterTestTypes
 * enters the classes in the component registry by name and has to run before a test relies on
 * them.
 */
#pragma once
// Popups and a scene that record what the scene and popup manager asks of them.
#include <string>
#include <vector>

#include "engine/core/FieldBinder.h"
#include "engine/render/Button.h"
#include "engine/resources/ComponentRegistry.h"
#include "ui/PopupBaseAnimation.h"
#include "ui/SceneBase.h"
#include "ui/SceneName.h"

namespace ScreenTest {

// Every hook call, in order, as "Owner.Hook".
inline std::vector<std::string>& Calls()
{
    // A static in an inline function is a single list for the whole program. It keeps its contents
    // from test to test, so each test has to clear it.
    static std::vector<std::string> calls;
    return calls;
}

// The overrides do not call Base, so recording replaces the inherited behaviour: a popup that logs
// a back key does nothing else with it.
template <const char* Name, class Base>
class RecordingPopup : public Base {
public:
    void AndroidBackKey() override { Calls().push_back(std::string(Name) + ".AndroidBackKey"); }
    void AddButtonEvent() override { Calls().push_back(std::string(Name) + ".AddButtonEvent"); }
    void RemoveButtonEvent() override { Calls().push_back(std::string(Name) + ".RemoveButtonEvent"); }
    void OnFocus() override { Calls().push_back(std::string(Name) + ".OnFocus"); }
    void OnDefocus() override { Calls().push_back(std::string(Name) + ".OnDefocus"); }
};

// The names are arrays with static storage because a string literal cannot be a template argument.
inline constexpr char kPlain[] = "Plain";
inline constexpr char kOther[] = "Other";
inline constexpr char kAnimated[] = "Animated";

class TestPopupPlain : public RecordingPopup<kPlain, PopupBase> {};
class TestPopupOther : public RecordingPopup<kOther, PopupBase> {};
// Wires its button only while fully open, as every animated popup does.
class TestPopupAnimated : public RecordingPopup<kAnimated, PopupBaseAnimation> {
public:
    Engine::Button* m_btnOk = nullptr;
    int clicks = 0;

    void BindFields(Engine::FieldBinder& binder) override { binder.Bind("m_btnOk", m_btnOk); }
    void AddButtonEvent() override
    {
        // The call is recorded before the button is touched, so the log shows it even if wiring
        // fails.
        RecordingPopup::AddButtonEvent();
        // The handler captures this, and the handle is kept because it is what RemoveButtonEvent
        // needs to detach exactly this handler.
        m_click = m_btnOk->OnClick().Add([this] { ++clicks; });
    }
    void RemoveButtonEvent() override
    {
        RecordingPopup::RemoveButtonEvent();
        m_btnOk->OnClick().Remove(m_click);
    }

private:
    Engine::EventHandle m_click = 0;
};
// Keeps the base back-key handling (swallows the key).
class TestPopupQuiet : public PopupBase {};
// This class and TestPopupMissing are left out of RegisterTestTypes on purpose of their use: the
// registry does not know them by name.
class TestPopupWrongClass : public PopupBase {};
class TestPopupMissing : public PopupBase {};

// Owner names come from the game object, so this one registered class can serve every test scene.
// TestSceneA and TestSceneB are not registered; they give SetScene a distinct type and a scene
// name.
class TestScene : public SceneBase {
public:
    void OnLoadedComplete() override { Calls().push_back(GetGameObject().GetName() + ".OnLoadedComplete"); }
    void AndroidBackKey() override { Calls().push_back(GetGameObject().GetName() + ".AndroidBackKey"); }
    void OnFocus() override { Calls().push_back(GetGameObject().GetName() + ".OnFocus"); }
    void OnDefocus() override { Calls().push_back(GetGameObject().GetName() + ".OnDefocus"); }
};
class TestSceneA : public TestScene {
public:
    static constexpr SceneName sceneName{"TestSceneA"};
};
class TestSceneB : public TestScene {
public:
    static constexpr SceneName sceneName{"TestSceneB"};
};

inline void RegisterTestTypes()
{
    // The static initialiser runs once per process, so every test may call this function without
    // registering a type twice.
    static const bool done = [] {
        namespace R = Engine::ComponentRegistry;
        R::Register<TestPopupPlain>("TestPopupPlain");
        R::Register<TestPopupOther>("TestPopupOther");
        R::Register<TestPopupAnimated>("TestPopupAnimated");
        R::Register<TestPopupQuiet>("TestPopupQuiet");
        R::Register<TestScene>("TestScene");
        return true;
    }();
    (void)done;
}

} // namespace ScreenTest
