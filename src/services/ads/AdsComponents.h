#pragma once
// Registers the advertising component types for layouts. Call once at start-up.
namespace Ads {
void RegisterComponents();
}
