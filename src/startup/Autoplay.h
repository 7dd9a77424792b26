#pragma once
// Plays levels by itself through real taps, for --autoplay N: from the title it presses Play, then
// in the game scene taps the bottles of the pours the solver chooses (the scripted pours in the
// tutorial levels), waits for each pour to land and for the level to be cleared, watches the clear
// banner and the result, closes every popup that follows the result (review prompt, new skins,
// pass) and presses Next. It writes a screenshot of each finished board and of each result. When
// all N levels are completed it quits with status 0; a level it cannot finish, or a scene or
// popup that does not come, ends the run with status 1.
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}
class GameManager;
class PopupBase;

class Autoplay : public Engine::Component {
public:
    // The object carrying the autoplay for that many levels; it survives scene changes.
    // With a screenshot folder, the finished board of every level is written there as
    // level_NNNN.png, its result screen as result_NNNN.png and each popup closed after the result
    // as NAME_NNNN.png (UIPopupReview_0011.png).
    static Autoplay* Create(int levels, std::string screenshotDir = {});

    int m_levels = 1;
    std::string m_screenshotDir;
    int GetCompletedLevels() const { return m_completed; }
    bool IsFinished() const { return m_finished; }
    int GetStatus() const { return m_status; }

protected:
    void OnCreate() override;
    void Start() override;

private:
    Engine::FrameTask Run();
    Engine::FrameTask TapObject(Engine::SceneObject* object);
    Engine::FrameTask PlayLevel(GameManager* manager);
    // The pours that finish the board from here, as bottle pairs.
    std::vector<std::pair<int, int>> Plan(const GameManager& manager) const;
    void Finish(int status, const std::string& message);
    void SaveScreenshot(const char* kind, int level) const;
    // From the clear banner to the result with its buttons up; false when it does not come.
    Engine::FrameTask WatchResult(int level);
    // Closes the popups over the result, one after another; false when one stays.
    Engine::FrameTask CloseFollowUpPopups();
    bool m_ok = false;
    const PopupBase* m_closing = nullptr;

    int m_completed = 0;
    int m_status = 0;
    bool m_finished = false;
    bool m_tapMissed = false;
    std::weak_ptr<Engine::SceneObject> m_oldScene;
};
