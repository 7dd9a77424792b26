#pragma once
// The scripted first pours of levels 1 and 2: which bottle each tap must hit, and where the hand
// points next. Other levels have no script and let every tap through.
#include "data/board/MoveData.h"

#include <optional>
#include <vector>

class TutorialScript {
public:
    static constexpr int kStepCount = 6;

    // What the hand points at: the top ball of a bottle, or the bottle itself.
    struct HandTarget {
        int bottleIndex = 0;
        bool isBottle = false;
    };

    static bool HasTutorial(int level) { return level == 1 || level == 2; }

    explicit TutorialScript(int level = 0) : m_level(level) {}

    int GetLevel() const { return m_level; }
    int GetStep() const { return m_step; }
    bool IsFinished() const { return m_step >= kStepCount; }
    // The bottle the current step expects; none once the script has ended or without a script.
    std::optional<int> GetExpectedBottle() const;
    // True when the tap passes; an expected tap advances the step. Without a script every tap
    // passes; with one, every other tap (the release request -1 included) is refused, also after
    // the script has ended.
    bool Accept(int bottleIndex);
    // Where the hand points at the current step; none once the script has ended.
    std::optional<HandTarget> GetHandTarget() const;
    // Follows the board after an undo: the step goes back to the start of the first scripted pour
    // that is not in the history (nothing is selected then). A history that is not the script's
    // own first pours cannot be played on from here: the script is dropped and every tap passes.
    void FollowHistory(const std::vector<MoveData>& history);

private:
    int m_level;
    int m_step = 0;
};
