#include "game/scene/TutorialScript.h"

#include <array>

namespace {

// Level 1: pours 0 -> 2, 1 -> 0, 2 -> 1. Level 2: 0 -> 2, 1 -> 0, 1 -> 2.
constexpr std::array<int, TutorialScript::kStepCount> kLevel1 = {0, 2, 1, 0, 2, 1};
constexpr std::array<int, TutorialScript::kStepCount> kLevel2 = {0, 2, 1, 0, 1, 2};

} // namespace

std::optional<int> TutorialScript::GetExpectedBottle() const
{
    if (!HasTutorial(m_level) || IsFinished())
        return std::nullopt;
    return m_level == 1 ? kLevel1[static_cast<std::size_t>(m_step)] : kLevel2[static_cast<std::size_t>(m_step)];
}

bool TutorialScript::Accept(int bottleIndex)
{
    if (!HasTutorial(m_level))
        return true;
    const auto expected = GetExpectedBottle();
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
