#pragma once
// Registers the start-up's component types (the loader scene's SceneInit, the application root).
namespace StartUp {
void RegisterComponents();
}
