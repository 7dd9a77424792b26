/*
 * Drives the game with a chain of frame tasks: Run gets from the title into the game, then for
 * each level awaits PlayLevel, WatchResult and CloseFollowUpPopups before pressing Next. The tasks
 * return no value, so the last two report through m_ok, while the outcome of PlayLevel is read
 * from GameManager::IsLevelClear. Waits for a scene, the result or a popup to come up are bounded
 * by kSceneTimeout of real time. A failed step ends the run through Finish with status 1.
 */
#include "startup/Autoplay.h"

#include "Solver.h"

#include <cstdio>
#include <filesystem>
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Pointer.h"
#include "engine/platform/Application.h"
#include "engine/platform/ScreenCapture.h"
#include "features/title/SceneTitle.h"
#include "game/board/SolverBoard.h"
#include "data/controller/ControllerLevel.h"
#include "data/runtime/DataLevel.h"
#include "game/result/UIPopupResult.h"
#include "services/ads/AdManager.h"
#include "game/scene/GameManager.h"
#include "ui/PopupBaseAnimation.h"
#include "game/scene/SceneGame.h"
#include "game/view/BottleItem.h"
#include "ui/UIManager.h"

#include "engine/render/Button.h"

namespace {

constexpr float kSceneTimeout = 20.0f;   // seconds of real time for a scene to come up
constexpr int kMaxPoursPerLevel = 400;   // a level that needs more is not being solved
constexpr int kFramesBetweenTaps = 4;
// Has to stay well below the second between the clear and the banner, or the board picture is
// skipped.
constexpr float kCapSettleSeconds = 0.4f;

// Waits `frames` frames.
Engine::FrameTask Frames(int frames)
{
    for (int i = 0; i < frames; ++i)
        co_await Engine::NextFrame();
}

// The active object of that name inside a popup, or null.
Engine::SceneObject* FindInPopup(const PopupBase* popup, const char* name)
{
    if (!popup)
        return nullptr;
    // A hidden button counts as missing, so that the caller goes on to the next name.
    Engine::SceneObject* object = popup->GetGameObject().FindDeep(name);
    return object && object->IsActiveInHierarchy() ? object : nullptr;
}

// A popup that is not a PopupBaseAnimation counts as open at once. Null counts as not open, so a
// wait on this goes on until a popup is there.
bool IsOpenComplete(const PopupBase* popup)
{
    const auto* animated = dynamic_cast<const PopupBaseAnimation*>(popup);
    return popup && (!animated || animated->IsOpenComplete());
}

} // namespace

Autoplay* Autoplay::Create(int levels, std::string screenshotDir)
{
    // The settings are filled in after the component is attached; they are read by Run, so Start
    // has to come after these assignments.
    Engine::SceneObject* object = Engine::SceneObject::Create("Autoplay");
    Autoplay* autoplay = object->AddComponent<Autoplay>();
    autoplay->m_levels = levels;
    autoplay->m_screenshotDir = std::move(screenshotDir);
    return autoplay;
}

void Autoplay::SaveScreenshot(const char* kind, int level) const
{
    // An empty folder name switches the pictures off.
    if (m_screenshotDir.empty())
        return;
    std::error_code error;
    // The error_code overload keeps a failing folder creation from throwing into the frame task;
    // the picture is then tried anyway.
    std::filesystem::create_directories(m_screenshotDir, error);
    // Level 7 gives "level_0007.png". With a four-digit level a kind of up to 38 characters fits:
    // 38, the 9 of "_0007.png" and the terminator make 48.
    char name[48];
    std::snprintf(name, sizeof name, "%s_%04d.png", kind, level);
    Engine::ScreenCapture::Save((std::filesystem::path(m_screenshotDir) / name).string());
}

// Run spans the title and every game scene; without this the object would go with the first scene
// change and the run would stop there.
void Autoplay::OnCreate() { GetGameObject().SetSurviveSceneChange(true); }

void Autoplay::Start() { StartTask(Run()); }

// Records the outcome and asks the program to quit with it; the exit status is set before Quit. It
// returns normally, so a caller inside a task must co_return after it.
void Autoplay::Finish(int status, const std::string& message)
{
    m_finished = true;
    m_status = status;
    if (status == 0)
        Engine::Log::Info("Autoplay: " + message);
    else
        Engine::Log::Error("Autoplay: " + message);
    Engine::Application::SetExitStatus(status);
    Engine::Application::Quit();
}

// Presses at the object's screen point and releases one frame later, so that the game sees the two
// in separate frames. The point is taken once, so the release lands where the press did even if
// the object moves. A null object, or one without a screen point, ends the task without a tap.
Engine::FrameTask Autoplay::TapObject(Engine::SceneObject* object)
{
    m_tapMissed = true;
    if (!object)
        co_return;
    const auto point = Engine::Input::GetScreenPoint(*object);
    if (!point)
        co_return;
    m_tapMissed = false;
    Engine::Input::InjectPointer(*point, true);
    co_await Engine::NextFrame();
    Engine::Input::InjectPointer(*point, false);
    co_await Engine::NextFrame();
}

std::vector<std::pair<int, int>> Autoplay::Plan(const GameManager& manager) const
{
    std::vector<std::pair<int, int>> pours;
    const TutorialScript& tutorial = manager.GetTutorial();
    if (TutorialScript::HasTutorial(tutorial.GetLevel())) {
        // Only the scripted taps pass in the tutorial levels.
        TutorialScript script = tutorial;
        // Replays the script on a copy, so that the real tutorial does not advance. Each Accept
        // moves on to the next expected bottle, so taps are read in pairs: 0, 1, 0, 2 become the
        // pours (0, 1) and (0, 2). The script must hold an even number of taps, as the second of a
        // pair is read without asking IsFinished again.
        while (!script.IsFinished()) {
            const int from = *script.GetExpectedBottle();
            script.Accept(from);
            const int to = *script.GetExpectedBottle();
            script.Accept(to);
            pours.emplace_back(from, to);
        }
        return pours;
    }
    // Solves from the bottles as they stand now, which lets PlayLevel plan again in the middle of
    // a level. Without any moves the plan is empty, PlayLevel returns and Run reports the level as
    // not completed.
    const LevelGen::SolveResult result = LevelGen::Solve(BoardQuery::ToSolverBoard(manager.GetRules()->Bottles()));
    for (const auto& pour : result.moves)
        pours.emplace_back(pour.from, pour.to);
    return pours;
}

Engine::FrameTask Autoplay::PlayLevel(GameManager* manager)
{
    int poured = 0;
    // The limit is checked only between plans, so a plan once begun may pass it: after 395 pours a
    // plan of 20 can still run to 415. Missed pours count too, so taps that never land cannot loop
    // forever.
    while (!manager->IsLevelClear() && poured < kMaxPoursPerLevel) {
        const auto plan = Plan(*manager);
        if (plan.empty())
            co_return;
        for (const auto& [from, to] : plan) {
            if (manager->IsLevelClear())
                break;
            // The length of the move history tells afterwards whether the two taps made a pour: it
            // is unchanged when they did not.
            const auto historyBefore = manager->m_saveGameData->m_listMoveData.size();
            co_await TapObject(&manager->m_listBottleItem.at(static_cast<std::size_t>(from))->GetGameObject());
            co_await Frames(kFramesBetweenTaps);
            co_await TapObject(&manager->m_listBottleItem.at(static_cast<std::size_t>(to))->GetGameObject());
            co_await Engine::WaitWhile([manager] { return manager->HasRunningPour(); });
            co_await Frames(kFramesBetweenTaps);
            ++poured;
            // A tap that did not start the pour (it landed elsewhere): plan again from this board.
            if (manager->m_saveGameData->m_listMoveData.size() == historyBefore && !manager->IsLevelClear()) {
                // Clears a selection the first tap may have left; otherwise the first tap of the
                // new plan would be taken as the second of this pour.
                manager->SelectBottle(-1, false);
                break;
            }
        }
    }
}

Engine::FrameTask Autoplay::WatchResult(int level)
{
    // Set first, so that the early return on a timeout reports failure.
    m_ok = false;
    const double deadline = Engine::Time::RealtimeSinceStartup() + kSceneTimeout;
    co_await Engine::WaitUntil([deadline] {
        const UIPopupResult* result = UIManager::Instance().GetOpenPopup<UIPopupResult>();
        return (result && result->IsSequenceDone()) || Engine::Time::RealtimeSinceStartup() > deadline;
    });
    // The wait ends on success or on the deadline alike, so the popup is asked again to tell which
    // it was.
    const UIPopupResult* result = UIManager::Instance().GetOpenPopup<UIPopupResult>();
    if (!result || !result->IsSequenceDone())
        co_return;
    co_await Engine::NextFrame(); // the buttons have been drawn
    SaveScreenshot("result", level);
    m_ok = true;
}

Engine::FrameTask Autoplay::CloseFollowUpPopups()
{
    m_ok = false;
    // The follow-ups open a moment after the buttons.
    co_await Engine::WaitSeconds(UIPopupResult::kFollowUpWait + 0.2f);
    // One deadline covers all the follow-ups together, not each of them.
    const double deadline = Engine::Time::RealtimeSinceStartup() + kSceneTimeout;
    for (;;) {
        co_await Engine::WaitUntil([deadline] {
            const PopupBase* top = UIManager::Instance().GetCurrentOpenPopup();
            return IsOpenComplete(top) || Engine::Time::RealtimeSinceStartup() > deadline;
        });
        PopupBase* top = UIManager::Instance().GetCurrentOpenPopup();
        if (Engine::Time::RealtimeSinceStartup() > deadline || !top)
            co_return;
        // The result on top again means that nothing is left over it, which is the only successful
        // way out of this loop.
        if (dynamic_cast<UIPopupResult*>(top)) {
            m_ok = true;
            co_return;
        }
        Engine::Log::Info("Autoplay: closing " + top->GetGameObject().GetName());
        SaveScreenshot(top->GetGameObject().GetName().c_str(), m_completed);
        Engine::SceneObject* button = nullptr;
        // The first active button in this order wins: a popup with both m_btnClose and m_btnOK is
        // closed by m_btnClose. One with none of the three gets the back key.
        for (const char* name : {"m_btnLater", "m_btnClose", "m_btnOK"})
            if (!button)
                button = FindInPopup(top, name);
        if (button)
            co_await TapObject(button);
        else
            UIManager::Instance().AndroidBackKey();
        // Closed, or closing: the same popup may come straight back with the next of a queue
        // (two new skins of one clear), and is then closed in turn.
        m_closing = top;
        // The order of the tests matters: m_closing may be gone once another popup is on top, and
        // it is looked into only while it is still the current one.
        co_await Engine::WaitUntil([this, deadline] {
            return UIManager::Instance().GetCurrentOpenPopup() != m_closing || !IsOpenComplete(m_closing) ||
                   Engine::Time::RealtimeSinceStartup() > deadline;
        });
        co_await Frames(kFramesBetweenTaps);
    }
}

Engine::FrameTask Autoplay::Run()
{
    Engine::Log::Info("Autoplay: " + std::to_string(m_levels) + " levels");
    const double deadline = Engine::Time::RealtimeSinceStartup() + kSceneTimeout;
    // From the title: its Play button.
    co_await Engine::WaitUntil([deadline] {
        Engine::World& world = Engine::World::Current();
        const SceneTitle* title = world.FindObjectOfType<SceneTitle>();
        return (title && title->m_btnPlay && title->m_btnPlay->GetGameObject().IsActiveInHierarchy() &&
                !UIManager::Instance().IsSceneChanging() && !UIManager::Instance().GetCurrentOpenPopup()) ||
               GameManager::Find() || Engine::Time::RealtimeSinceStartup() > deadline;
    });
    // With the game scene already up there is nothing to press. Otherwise the wait may have ended
    // by its deadline, so the title is looked up again before it is used.
    if (!GameManager::Find()) {
        const SceneTitle* title = Engine::World::Current().FindObjectOfType<SceneTitle>();
        if (!title || !title->m_btnPlay) {
            Finish(1, "the title scene did not come up");
            co_return;
        }
        co_await TapObject(&title->m_btnPlay->GetGameObject());
    }

    while (m_completed < m_levels) {
        // Each level gets a fresh deadline for its scene.
        const double sceneDeadline = Engine::Time::RealtimeSinceStartup() + kSceneTimeout;
        for (;;) {
            const GameManager* manager = GameManager::Find();
            if ((manager && manager->IsBoardReady() && !UIManager::Instance().IsSceneChanging()) ||
                Engine::Time::RealtimeSinceStartup() > sceneDeadline)
                break;
            // An interstitial between the levels is closed as soon as it lets itself be closed.
            AdManager::Instance().HandleBackKey();
            co_await Engine::NextFrame();
        }
        GameManager* manager = GameManager::Find();
        if (!manager || !manager->IsBoardReady()) {
            Finish(1, "the game scene did not come up");
            co_return;
        }
        // Kept from before the play, so that messages and picture names stay with this level even
        // if currentLevel moves on.
        const int level = Data::Level::currentLevel;
        co_await PlayLevel(manager);
        if (!manager->IsLevelClear()) {
            Finish(1, "level " + std::to_string(level) + " could not be completed");
            co_return;
        }
        ++m_completed;
        Engine::Log::Info("Autoplay: level " + std::to_string(level) + " completed in " + std::to_string(Data::Level::currentMove) +
                          " pours (" + std::to_string(m_completed) + " of " + std::to_string(m_levels) + ")");
        // The finished board once the last cap has settled, before the clear banner comes up (a
        // second after the clear).
        co_await Engine::WaitWhile([manager] { return manager->HasRunningPour(); });
        co_await Engine::WaitSeconds(kCapSettleSeconds);
        // A picture taken now would show the banner instead of the board; missing it is only a
        // warning and the run goes on.
        if (!manager->IsEndEffectShown())
            SaveScreenshot("level", level);
        else
            Engine::Log::Warning("Autoplay: the banner came before the board picture of level " + std::to_string(level));
        co_await WatchResult(level);
        if (!m_ok) {
            Finish(1, "the result of level " + std::to_string(level) + " did not come up");
            co_return;
        }
        // The last level ends at its result: no follow-up is closed and Next is not pressed.
        if (m_completed >= m_levels)
            break;
        co_await CloseFollowUpPopups();
        if (!m_ok) {
            Finish(1, "a popup after the result of level " + std::to_string(level) + " did not close");
            co_return;
        }
        // (Kept in a member: lambdas holding non-trivial copies inside a co_await are avoided.)
        m_oldScene = manager->GetGameObject().GetWeak();
        co_await TapObject(FindInPopup(UIManager::Instance().GetOpenPopup<UIPopupResult>(), "m_btnNext"));
        // Without this wait the next round could find the old manager, whose board is still ready,
        // and take it for the new level.
        co_await Engine::WaitUntil([this] { return m_oldScene.expired() || m_oldScene.lock()->IsDestroyed(); });
    }
    Finish(0, "all " + std::to_string(m_levels) + " levels completed");
}
