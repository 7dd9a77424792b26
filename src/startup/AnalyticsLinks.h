#pragma once
// Points the analytics slots of the HUD, the items and the level clear at the analytics manager.
namespace Analytics {

void LinkSlots();

} // namespace Analytics
