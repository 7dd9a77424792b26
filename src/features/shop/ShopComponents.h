#pragma once
// Registers the gem counter and the shop's components with the template loader.
namespace Shop {
void RegisterComponents();
}
