#include "engine/render/Inspect.h"

namespace Engine {
ObjectInfo Describe(const SceneObject&) { return {}; }
} // namespace Engine
