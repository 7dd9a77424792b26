#pragma once
// The pause popup's component type, and the slot through which the HUD and the back key open it.
namespace Pause {

void RegisterComponents();
void Link();

} // namespace Pause
