#pragma once
// Registers the title scene and the store-review prompt with the template loader, and points the
// way back to the title at the title scene.
namespace Title {
void RegisterComponents();
void Link();
}
