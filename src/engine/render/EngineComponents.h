#pragma once
// Registers the engine's component types (RectTransform, Image, Text, Button, ...) with their
// JSON property readers in the component registry. Later calls do nothing.
namespace Engine {
void RegisterEngineComponents();
}
