#pragma once
// What an object shows, for the script driver's dump: its text, its sprite's name, whether it
// can be used and how opaque it is.
#include <string>

namespace Engine {

class SceneObject;

struct ObjectInfo {
    std::string text;
    std::string sprite;
    bool interactable = true;
    float alpha = 1.0f;
};

// text: the object's Text; sprite: its Image or SpriteRenderer sprite name; interactable: its
// Button/Toggle (when it has one) and every enclosing CanvasGroup allow interaction; alpha: the
// graphic's colour alpha times the enclosing canvas groups' alpha (1 without a graphic).
ObjectInfo Describe(const SceneObject& object);

} // namespace Engine
