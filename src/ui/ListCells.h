#pragma once
// Cells of a recycling list made from a layout: a pooled cell of that layout, or a new one.
#include <string>

namespace Engine {
class RecyclingList;
class SceneObject;
} // namespace Engine

namespace ListCells {

// A cell built from the layout `layout` (its reuse kind too), or null when the layout cannot be
// built (logged by the loader).
Engine::SceneObject* DequeueOrCreate(Engine::RecyclingList& list, const std::string& layout);

} // namespace ListCells
