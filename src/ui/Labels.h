#pragma once
// Text labels in the current language: the text set, then the font the language needs (Thai has
// its own). A missing label (an unbound field) is skipped.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class RectTransform;
class SceneObject;
class Text;
} // namespace Engine

namespace Labels {

void Set(Engine::Text* text, std::string value);
// The translation of `key`.
void SetKey(Engine::Text* text, std::string_view key);
// Several labels, each with its key.
void SetKeys(std::initializer_list<std::pair<Engine::Text*, const char*>> labels);

// The smallest size a label that shrinks to fit is drawn at (reference pixels of the 720 canvas:
// about 2.8 mm on a phone), so that it stays readable.
constexpr int kMinReadableSize = 20;

// A one-line label whose text may be longer in some languages: the largest font size from
// `maxSize` down to `minSize` (never below kMinReadableSize; in steps of 2) at which the text fits
// its box's width. A text still too wide at the smallest size wraps to a second line.
void FitWidth(Engine::Text* text, int maxSize, int minSize);

// The language shown reads from right to left (Arabic).
bool IsRightToLeft();
// The rects of a row, mirrored left to right while the language reads from right to left (a
// checkbox and its label swap sides) and as designed otherwise.
void MirrorForLanguage(std::initializer_list<Engine::RectTransform*> rects);
// The direction arrow "Icon" of a button (Next, Continue) points the way the language reads.
void PointForLanguage(Engine::SceneObject* button);

// The labels of one row, each fitted as FitWidth does, then all drawn at the smallest of their
// sizes, so that the row reads as one.
void FitRow(std::initializer_list<Engine::Text*> texts, int maxSize, int minSize);
// The same for a row whose labels are counted at run time (the tiles of a list).
void FitRow(const std::vector<Engine::Text*>& texts, int maxSize, int minSize);

// An icon beside its label, centred together: with w the smaller of the label's preferred width
// and its box width, the icon goes to x = -(0.5 w + gap) and the label to x = 0.5 icon width + gap.
// Call it one frame after the text was set, once its size is known.
void PlaceIconBeside(Engine::RectTransform* icon, Engine::Text* text, float gap);
// The same, with the pair mirrored while the language reads from right to left: the icon goes
// on the label's right, where such a label begins.
void PlaceIconBesideForLanguage(Engine::RectTransform* icon, Engine::Text* text, float gap);

} // namespace Labels
