#pragma once
// What an object shows, for the script driver's dump: its text, its sprite's name, whether it
// can be used and how opaque it is.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/render/DrawContext.h"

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

// A screen rectangle in pixels, top-left origin: {min, max}.
using ScreenBox = std::array<Vector2, 2>;

// One coloured piece of a drawn text and where its line box lies on screen.
struct LabelRun {
    ScreenBox box;
    Color color; // as drawn: the run's own colour or the text's, alpha with the canvas groups'
};

// A text as drawn: the size it is drawn at (reference pixels), its face, where its runs lie and
// whether a rect mask above it cuts any of them off.
struct LabelInfo {
    int drawnSize = 0;
    int designSize = 0; // the size the layout asks for, before any fitting
    std::string font;
    std::vector<LabelRun> runs;
    bool clipped = false;
};

// None for an object without an enabled Text, an empty text or no layout.
std::optional<LabelInfo> DescribeLabel(const SceneObject& object);

// The screen area whose taps reach the object's Button or Toggle: every raycast target in its
// subtree that hands the tap to it, joined into one box. None for an object without one, or
// with no such target.
std::optional<ScreenBox> TouchArea(const SceneObject& object);

} // namespace Engine
