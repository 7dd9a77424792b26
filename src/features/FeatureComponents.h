#pragma once
// Registers the components of the gem counter, the gem effect and the daily rewards with the
// template loader, and points the popups' slots at them.
namespace Features {
void RegisterComponents();
void LinkPopups();
} // namespace Features
