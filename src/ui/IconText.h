#pragma once
// An icon beside its text, centred together: with w the smaller of the text's preferred width and
// its box width, the icon goes to x = -(0.5 w + gap) and the text to x = 0.5 × icon width + gap.
// Callers run it one frame after the text is set, when the preferred width is known.
namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace IconText {

void Place(Engine::RectTransform* icon, Engine::Text* text, float gap);

} // namespace IconText
