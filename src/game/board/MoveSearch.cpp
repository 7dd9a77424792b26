/*
 * Lists candidate pours by testing each ordered pair of unfinished bottles, then filters that list
 * in place.
 */
#include "game/board/MoveSearch.h"

#include "game/board/BoardQueries.h"

namespace BoardQuery {

std::vector<MoveData> GetEnableMoveData(const std::vector<BottleData>& bottles)
{
    std::vector<MoveData> list;
    const int n = static_cast<int>(bottles.size());
    for (int s = 0; s < n; ++s) {
        if (bottles[s].m_isComplete)
            continue;
        for (int t = 0; t < n; ++t)
            if (t != s && !bottles[t].m_isComplete && IsEnableMove(bottles, s, t))
                list.emplace_back(s, t, 0);
    }
    CheckRemoveUselessMove(bottles, list);
    return list;
}

void CheckRemoveUselessMove(const std::vector<BottleData>& bottles, std::vector<MoveData>& list)
{
    // Going backwards keeps the indexes still to be visited valid after an erase.
    for (std::size_t i = list.size(); i-- > 0;) {
        const BottleData& source = bottles[list[i].from];
        if (!source.m_arrayBall[1])
            continue;
        // A top run of 3 over a target with 2 free slots is dropped (2 < 3).
        if (FreeSlots(bottles[list[i].to]) < TopRunLength(source))
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace BoardQuery
