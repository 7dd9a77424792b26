#pragma once
// Shows an IQ character's picture on an image: the picture at its own size times `scale`. A
// character number without a picture is logged and leaves the image as it was.
namespace Engine {
class Image;
}

namespace IQCharacterIcon {

inline constexpr float kScale = 1.3f;

// False when the character has no picture.
bool Set(Engine::Image* image, int characterIndex, float scale = kScale);

} // namespace IQCharacterIcon
