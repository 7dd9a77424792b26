#pragma once
// Registers the game scene's component types (controller, views, popups) for templates.
namespace GameScene {
void RegisterComponents();
}
