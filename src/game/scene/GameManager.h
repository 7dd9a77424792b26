#pragma once
// The game scene controller: builds or resumes the board of the current level, lays the bottles
// out for the screen and its safe area, slides the board in, turns taps into selections and
// pours, keeps the play clock, runs the tutorial of levels 1 and 2 and hands a completed level
// over to the level controller. The views follow the rules through the BoardListener hook.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "game/board/BoardListener.h"
#include "game/board/BoardRules.h"
#include "game/scene/TutorialScript.h"

#include <memory>
#include <vector>

namespace Engine {
class SceneObject;
}
class BottleItem;
class BallItem;

class GameManager : public Engine::Component, public BoardListener {
public:
    float m_bottleHorizonGap = 1.1f;
    float m_bottleVerticalGap = 2.2f;
    float m_bottleHeight = 440.0f;
    Engine::SceneObject* m_transRootBottle = nullptr;
    SaveIngame* m_saveGameData = nullptr;
    std::vector<BottleItem*> m_listBottleItem;
    bool m_isUseHint = false;
    int m_selectedBottle = -1;
    bool m_isTutorial = false;
    int m_tutorialIndex = 0;

    // The controller of the loaded game scene, or null.
    static GameManager* Find();

    void CallbackSelectBottle(int index);
    void SelectBottle(int bottleIndex, bool enableLog);
    // Drops the lifted balls back and clears the selection, also while the tutorial runs (undo,
    // a skip, the end of the level).
    void ReleaseSelection();
    bool UndoBall();
    bool AddBottle();
    bool ShowHint();
    std::vector<MoveData> GetEnableMoveData() const;
    void CheckRemoveUselessMove(std::vector<MoveData>& list) const;
    Engine::FrameTask OpenCompletePopup();
    // The level is over (completed, or skipped from the HUD): taps and the play clock stop; the
    // level-clear and result popups take over.
    void EndLevel();

    void SetMapSize(bool isAnimate);
    void CreateBottle();
    void SetBottleData();

    BoardRules* GetRules() const { return m_rules.get(); }
    // The board has slid in and taps on it are meaningful.
    bool IsBoardReady() const { return m_isBoardReady; }
    // The level was completed and handed to the level controller.
    bool IsLevelClear() const { return m_isLevelClear; }
    // The board is complete (also while its last pour still lands) or the level was handed over:
    // nothing but the banner and the result acts on this game any more.
    bool IsLevelOver() const { return m_isLevelClear || (m_rules && m_rules->IsComplete()); }
    // The end-of-level bobbing has started (one second after the clear).
    bool IsEndEffectShown() const { return m_isEndEffectShown; }
    bool HasRunningPour() const { return m_rules && m_rules->HasRunningPour(); }
    const TutorialScript& GetTutorial() const { return m_tutorial; }
    // The tutorial of this level has taps left to show (also before its popup opens).
    bool IsTutorialActive() const { return TutorialScript::HasTutorial(m_tutorial.GetLevel()) && !m_tutorial.IsFinished(); }
    // Where the tutorial hand points for a target: the bottle view itself or the resting place of
    // its top ball (world space).
    Engine::Vector3 GetHandWorldPosition(const TutorialScript::HandTarget& target) const;

    void BindFields(Engine::FieldBinder& binder) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // BoardListener: the views follow the rules.
    void OnMoveBall(int from, int to, bool isAnimate) override;
    void OnMoveAdditionBall(int from, int to, bool isAnimate) override;
    void OnOpenBall(int bottleIndex) override;
    void OnPourDropBack(int from) override;
    void OnPourEnded(int from, int to, int32_t count) override;
    void OnCheckBottleComplete(bool isCloseEffect) override;
    void OnReleaseSelection() override;
    void OnAddBottle() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetData();
    // Before the store is written (pause, quit): every running pour ends at once.
    void FinishRunningPours();
    void SetActiveBallTrail(bool isEnable);
    void CheckTutorial();
    bool IsEnableTutorialMove(int bottleIndex);
    void SetTutorailHandPosi();
    // After an undo the tutorial goes back to the first pour the board still needs.
    void FollowBoardInTutorial();
    Engine::FrameTask SetTutorialHandLater(float seconds);
    void LiftSelection(bool isMute);
    BottleItem* View(int index) const;
    // Rebinds a bottle view whose ball views no longer match its data (never loses a ball).
    void Resync(int index);
    // Moves the top ball view of `from` into the views of `to` (null, after a resync, when the
    // views did not match their data).
    BallItem* HandOverBall(int from, int to);
    Engine::FrameTask MoveAnotherBottle(int from, int to, bool isEnableLog);
    Engine::FrameTask CheckCompleteLater(int bottleIndex);
    Engine::FrameTask SlideIn();

    std::unique_ptr<BoardRules> m_rules;
    TutorialScript m_tutorial;
    Engine::TaskHandle m_taskScale;
    Engine::EventHandle m_beforeSave = 0;
    bool m_isBoardReady = false;
    bool m_isLevelClear = false;
    bool m_isEndEffectShown = false;
};
