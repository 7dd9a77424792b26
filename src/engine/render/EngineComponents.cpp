#include "engine/render/EngineComponents.h"

namespace Engine {
void RegisterEngineComponents() {}
} // namespace Engine
