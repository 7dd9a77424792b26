#pragma once
// What the local game service puts on screen, on the game's thread, over everything else: the
// sign-in card, the leaderboard (best first, the player's own row marked) and the achievements
// list (each with its state), with tabs between the two lists. Each frame it also hands the service's answers to the frame loop. The back key while one
// of its screens is up belongs to it: it cancels the sign-in or closes the list.
//
// Built from the layout "GameServiceScreen" (rows from "GameServiceRow"); without it the service
// still runs and a sign-in is answered as cancelled.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RecyclingList.h"
#include "features/gameservice/local/LocalService.h"
#include "ui/Listeners.h"

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace LocalGameService {

class GameServiceScreen : public Engine::Component {
public:
    static GameServiceScreen& Instance();
    // The back key: true when one of the service's screens took it.
    static bool HandleBackKey();

    void BindFields(Engine::FieldBinder& binder) override;

    // The screen on show, if any.
    std::optional<Panel> GetOpenPanel() const { return m_open; }
    void OnClickSignIn();
    void OnClickCancel();
    void OnClickClose();
    void OnClickTabLeaderboard();
    void OnClickTabAchievements();

    Engine::SceneObject* m_objSignIn = nullptr;
    Engine::Text* m_txtSignInTitle = nullptr;
    Engine::Text* m_txtSignInText = nullptr;
    Engine::Button* m_btnSignIn = nullptr;
    Engine::Text* m_txtSignIn = nullptr;
    Engine::Button* m_btnCancel = nullptr;
    Engine::Text* m_txtCancel = nullptr;
    Engine::SceneObject* m_objLeaderboard = nullptr;
    Engine::Text* m_txtLeaderboardTitle = nullptr;
    Engine::RecyclingList* m_listLeaderboard = nullptr;
    Engine::Button* m_btnCloseLeaderboard = nullptr;
    Engine::SceneObject* m_objAchievements = nullptr;
    Engine::Text* m_txtAchievementsTitle = nullptr;
    Engine::Text* m_txtAchievementsCount = nullptr;
    Engine::RecyclingList* m_listAchievements = nullptr;
    Engine::Button* m_btnCloseAchievements = nullptr;
    Engine::SceneObject* m_objTabs = nullptr;
    Engine::Button* m_btnTabLeaderboard = nullptr;
    Engine::Text* m_txtTabLeaderboard = nullptr;
    Engine::Button* m_btnTabAchievements = nullptr;
    Engine::Text* m_txtTabAchievements = nullptr;

    struct Row {
        std::string rank;
        std::string name;
        std::string value;
        bool marked = false;   // the player's own row, an unlocked achievement
        bool showIcon = false; // achievements: a check or a lock instead of the rank
    };
    const std::vector<Row>& GetLeaderboardRows() const { return m_leaderboard.rows; }
    const std::vector<Row>& GetAchievementRows() const { return m_achievements.rows; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    class RowSource : public Engine::RecyclingListDataSource {
    public:
        int GetCellCount(Engine::RecyclingList&) override { return static_cast<int>(rows.size()); }
        float GetCellSize(Engine::RecyclingList&, int) override { return 76.0f; }
        Engine::SceneObject* GetCellView(Engine::RecyclingList& list, int dataIndex) override;
        std::vector<Row> rows;
    };

    void Open(const ScreenRequest& request);
    void ShowSignIn();
    void ShowLeaderboard(const std::string& leaderboardId);
    void ShowAchievements();
    // Shows the other list in place of the one on show (the application stays covered).
    void SwitchTo(Panel panel);
    // The tabs over the two lists: the one on show is marked and does nothing.
    void ShowTabs();
    void AnswerSignIn(bool accepted);
    // Hides every screen; the application is no longer covered.
    void CloseAll();

    std::optional<Panel> m_open;
    std::string m_leaderboardId;
    RowSource m_leaderboard;
    RowSource m_achievements;
    Listeners m_buttons;
};

} // namespace LocalGameService
