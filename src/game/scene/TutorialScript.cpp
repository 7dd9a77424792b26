/*
 * Walks a fixed list of six taps with one counter, m_step. Taps come in pairs, so an even step
 * picks the bottle to pour from and an odd step the one to pour into. Accept moves the counter
 * forward, and FollowHistory sets it again from the pours on the board.
 */
#include "game/scene/TutorialScript.h"

#include <array>

namespace {

// Level 1: pours 0 -> 2, 1 -> 0, 2 -> 1. Level 2: 0 -> 2, 1 -> 0, 1 -> 2.
constexpr std::array<int, TutorialScript::kStepCount> kLevel1 = {0, 2, 1, 0, 2, 1};
constexpr std::array<int, TutorialScript::kStepCount> kLevel2 = {0, 2, 1, 0, 1, 2};

const std::array<int, TutorialScript::kStepCount>& Taps(int level) { return level == 1 ? kLevel1 : kLevel2; }

} // namespace

std::optional<int> TutorialScript::GetExpectedBottle() const
{
    if (!HasTutorial(m_level) || IsFinished())
        return std::nullopt;
    return Taps(m_level)[static_cast<std::size_t>(m_step)];
}

bool TutorialScript::Accept(int bottleIndex)
{
    if (!HasTutorial(m_level))
        return true;
    const auto expected = GetExpectedBottle();
    // A finished script expects nothing, so this also refuses taps after the last step.
    if (!expected || *expected != bottleIndex)
        return false;
    ++m_step;
    return true;
}

std::optional<TutorialScript::HandTarget> TutorialScript::GetHandTarget() const
{
    const auto expected = GetExpectedBottle();
    if (!expected)
        return std::nullopt;
    // Step 1 points at the empty bottle that takes the first pour; every other step at a top ball.
    return HandTarget{*expected, m_step == 1};
}

void TutorialScript::FollowHistory(const std::vector<MoveData>& history)
{
    if (!HasTutorial(m_level))
        return;
    const auto& taps = Taps(m_level);
    std::size_t pours = 0;
    for (const MoveData& move : history) {
        const std::size_t step = 2 * pours;
        if (step >= taps.size() || move.from != taps[step] || move.to != taps[step + 1]) {
            // Level 0 has no script, so from here on Accept passes every tap and no hand target is
            // given.
            m_level = 0;
            m_step = 0;
            return;
        }
        ++pours;
    }
    // An empty history gives step 0; one matching pour gives step 2, the next source bottle.
    m_step = static_cast<int>(2 * pours);
}
