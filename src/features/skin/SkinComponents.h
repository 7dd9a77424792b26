#pragma once
// Registers the skin components with the template loader, and fills the slots through which the
// level clear, the HUD, the pause popup and the result popup reach the skins.
namespace Skin {
void RegisterComponents();
void Link();
} // namespace Skin
