/*
 * Builds a bottle from its four slots, tests it for completion and copies it together with its
 * balls.
 */
#include "data/board/BottleData.h"

BottleData::BottleData(BallSlots arrayBall) : m_arrayBall(std::move(arrayBall))
{
    m_isComplete = IsFullOfOneColor();
}

bool BottleData::IsFullOfOneColor() const
{
    if (!m_arrayBall[0])
        return false;
    for (int i = 1; i < kBottleCapacity; ++i)
        if (!m_arrayBall[i] || m_arrayBall[i]->color != m_arrayBall[0]->color)
            return false;
    return true;
}

BottleData BottleData::Clone() const
{
    BottleData copy;
    copy.m_isComplete = m_isComplete;
    // Each ball is allocated anew, so changing one in the copy leaves this bottle's ball alone;
    // empty slots stay null.
    for (int i = 0; i < kBottleCapacity; ++i)
        if (m_arrayBall[i])
            copy.m_arrayBall[i] = std::make_shared<BallData>(*m_arrayBall[i]);
    return copy;
}
