#pragma once
// Registers the in-game HUD's component types (top and bottom bars, countdown) for templates.
namespace Hud {
void RegisterComponents();
// Points the HUD's rewarded advertisement at the ads manager (its NORMAL slot).
void LinkAdManager();
}
