#pragma once
// Where the board goes on the screen: the offset that centres it in the safe area, the scale that
// fits its bottles, and each bottle's place under the board root (board units: one unit is 100
// pixels of the 720 x 1280 reference screen).
#include "engine/core/Vector3.h"

namespace MapLayout {

inline constexpr float kBottleHorizonGap = 1.1f;  // between neighbouring bottles
inline constexpr float kBottleVerticalGap = 2.2f; // each row's distance from the board centre
inline constexpr float kBottleHeight = 440.0f;    // reference pixels one row of bottles needs
inline constexpr float kReferenceRatio = 1.7777778f;

// The board root's local position for a screen of that size and its safe area (pixels,
// bottom-left origin): the board's centre moves to the centre of the safe area.
Engine::Vector3 GetMapPosition(float screenWidth, float screenHeight, Engine::Rect safeArea);
// The board scale for a safe area of that size and n bottles (the extra bottle included).
float GetMapScale(float safeWidth, float safeHeight, int bottleCount);
// Bottle `index` of `count` under the board root: one centred row up to 5 bottles, two centred
// rows (the larger one above) from 6.
Engine::Vector3 GetBottlePosition(int index, int count);

} // namespace MapLayout
