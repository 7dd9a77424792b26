#pragma once
// Registers the title scene and the store-review prompt with the template loader.
namespace Title {
void RegisterComponents();
}
