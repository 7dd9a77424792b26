#pragma once
// Plays levels by itself through real taps, for --autoplay N: from the title it presses Play, then
// in the game scene taps the bottles of the pours the solver chooses (the scripted pours in the
// tutorial levels), waits for each pour to land and for the level to be cleared, then goes on to
// the next level by reloading the game scene. When all N levels are completed it quits with
// status 0; a level it cannot finish, or a scene that does not come, ends the run with status 1.
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}
class GameManager;

class Autoplay : public Engine::Component {
public:
    // The object carrying the autoplay for that many levels; it survives scene changes.
    static Autoplay* Create(int levels);

    int m_levels = 1;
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

    int m_completed = 0;
    int m_status = 0;
    bool m_finished = false;
    bool m_tapMissed = false;
    std::weak_ptr<Engine::SceneObject> m_oldScene;
};
