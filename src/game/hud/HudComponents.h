#pragma once
// Registers the in-game HUD's component types (top and bottom bars, countdown) for templates.
namespace Hud {
void RegisterComponents();
}
