#pragma once
// Registers the engine's component types (RectTransform, Image, Text, Button, ...) with their
// JSON property readers in the component registry. Call once at start-up.
namespace Engine {
void RegisterEngineComponents();
}
