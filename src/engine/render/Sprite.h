#pragma once
// A sprite resource: "ball/ball1" is sprites/ball/ball1.svg (or .png) under the asset roots. The
// picture is rasterised by the backend at the size it is drawn at; here are its name, file,
// native size in pixels (100 pixels per world unit), and from an optional sidecar
// "ball/ball1.json": the slicing border ({"border": [left, bottom, right, top]} in native pixels),
// the pivot world sprites turn and scale about ({"pivot": [x, y]}, fractions from the bottom
// left, default the centre) and "pixelsPerUnit".
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Vector3.h"

namespace Engine {

struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    bool IsEmpty() const { return left <= 0.0f && bottom <= 0.0f && right <= 0.0f && top <= 0.0f; }
};

struct Sprite {
    std::string name;
    std::filesystem::path path;
    bool vector = false;
    Vector2 size;
    SpriteBorder border;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
};

namespace Sprites {

// The sprite of that name; null (logged once with the name) when there is none.
std::shared_ptr<const Sprite> Get(std::string_view name);
// Reads a sprite's file header for its size; none for an unreadable file.
std::shared_ptr<Sprite> ReadSprite(const std::string& name, const std::filesystem::path& path);
void ClearCache();

} // namespace Sprites
} // namespace Engine
