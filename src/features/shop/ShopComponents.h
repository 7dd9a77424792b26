#pragma once
// Registers the gem counter and the shop's components with the template loader, and fills the
// slot through which the other screens open the shop.
namespace Shop {
void RegisterComponents();
void Link();
} // namespace Shop
