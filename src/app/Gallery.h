#pragma once
// The gallery scene: every widget and renderer kind of the engine and one text line per
// language, for looking at the engine before the game's own scenes exist (and for the golden
// screenshot test).
#include <array>
#include <string_view>

namespace Engine {
class SceneObject;
}

namespace App {

struct GallerySample {
    std::string_view code;
    std::string_view font;
    std::string_view text;
    std::string_view language; // the tag the line is written in ("ja")
};

// One line in each of the 16 languages (the Thai one in the Thai font).
const std::array<GallerySample, 16>& GallerySamples();

// Builds the scene "Gallery" in the current world and returns its root.
Engine::SceneObject* BuildGallery();

} // namespace App
