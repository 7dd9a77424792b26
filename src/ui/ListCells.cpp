/*
 * Takes a cell from the list's pool first and builds the layout only when the pool has none.
 */
#include "ui/ListCells.h"

#include "engine/render/RecyclingList.h"
#include "engine/resources/Templates.h"

namespace ListCells {

Engine::SceneObject* DequeueOrCreate(Engine::RecyclingList& list, const std::string& layout)
{
    if (Engine::SceneObject* cell = list.DequeueCell(layout))
        return cell;
    Engine::SceneObject* cell = Engine::Templates::Instantiate(layout);
    // A new cell is tagged with the same name that DequeueCell is asked for.
    if (cell)
        list.SetCellKind(*cell, layout);
    return cell;
}

} // namespace ListCells
