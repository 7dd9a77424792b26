#pragma once
// Registers the screen framework's component types (manager, backdrop, cover, particle, scene
// bases' scenes and the screen adaptation components) for layouts and scenes.
namespace UI {
void RegisterComponents();
// Points the sound manager's button-press slot at the press particle.
void Link();
}
