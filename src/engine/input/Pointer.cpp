#include "engine/input/Pointer.h"

namespace Engine::Input {
namespace {
bool g_down = false;
Vector2 g_position;
} // namespace

void InjectPointer(Vector2 screenPixel, bool down)
{
    g_position = screenPixel;
    g_down = down;
}
void InjectPointerMove(Vector2 screenPixel) { g_position = screenPixel; }
bool IsPointerDown() { return g_down; }
Vector2 GetPointerPosition() { return g_position; }
std::optional<Vector2> GetScreenPoint(const SceneObject&) { return std::nullopt; }
Event& BackKey()
{
    static Event event;
    return event;
}
void RaiseBackKey() { BackKey().Invoke(); }
void ResetPointer() { g_down = false; }

} // namespace Engine::Input
