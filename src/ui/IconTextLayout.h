#pragma once
// An icon beside a text, centred together: with w the smaller of the text's preferred width and
// its box width, the icon goes to x = -(w / 2 + gap) and the text to x = icon width / 2 + gap.
// Run it one frame after the text was set, once the text has been measured.
namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace IconTextLayout {

void Place(Engine::RectTransform* icon, Engine::Text* text, float gap);

} // namespace IconTextLayout
