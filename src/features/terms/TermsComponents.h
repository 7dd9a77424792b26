#pragma once
// Registers the terms scene and its two consent panels with the template loader.
namespace Terms {
void RegisterComponents();
}
