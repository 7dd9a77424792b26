/*
 * Turns screen pixels, safe area and bottle count into the board's offset, scale and bottle
 * places. The functions keep no state, but the scale and the places must agree on when a second
 * row starts: both switch at six bottles.
 */
#include "game/scene/MapLayout.h"

#include <algorithm>

namespace MapLayout {

Engine::Vector3 GetMapPosition(float screenWidth, float screenHeight, Engine::Rect safeArea)
{
    if (screenWidth <= 0.0f || screenHeight <= 0.0f)
        return {};
    const float r = screenHeight / screenWidth;
    float visibleWidth = 720.0f;
    float visibleHeight = 1280.0f;
    // The reference view only ever grows: a taller screen gains height, a wider one gains width.
    if (r > kReferenceRatio)
        visibleHeight = r / kReferenceRatio * 1280.0f;
    else
        visibleWidth = kReferenceRatio / r * 720.0f;

    const float leftInset = safeArea.x / screenWidth;
    const float rightInset = 1.0f - (safeArea.x + safeArea.width) / screenWidth;
    const float bottomInset = safeArea.y / screenHeight;
    const float topInset = 1.0f - (safeArea.y + safeArea.height) / screenHeight;
    // Opposite insets cancel out. At the reference ratio, a top inset of 0.05 alone moves the
    // board by 12.8 * 0.5 * -0.05 = -0.32 units.
    return {visibleWidth / 100.0f * 0.5f * (leftInset - rightInset), visibleHeight / 100.0f * 0.5f * (bottomInset - topInset), 0.0f};
}

float GetMapScale(float safeWidth, float safeHeight, int bottleCount)
{
    if (safeWidth <= 0.0f || safeHeight <= 0.0f || bottleCount <= 0)
        return 1.0f;
    const float q = safeHeight / safeWidth;
    float availableWidth = 700.0f;
    float availableHeight = 820.0f;
    if (q > kReferenceRatio)
        availableHeight = q / kReferenceRatio * 1280.0f - 460.0f;
    else
        availableWidth = kReferenceRatio / q * 720.0f - 20.0f;
    const int columns = bottleCount < 6 ? bottleCount : bottleCount - bottleCount / 2;
    const int rows = bottleCount < 6 ? 1 : 2;
    // The tighter axis wins. At the reference ratio, 5 bottles give min(700 / 550, 820 / 440) =
    // 1.27, and 7 bottles (4 columns, 2 rows) give min(700 / 440, 820 / 880) = 0.93.
    return std::min(availableWidth / (kBottleHorizonGap * 100.0f * static_cast<float>(columns)),
                    availableHeight / (kBottleHeight * static_cast<float>(rows)));
}

namespace {

// x of place `index` in one centred row of `count` bottles.
float RowX(int index, int count)
{
    const float g = kBottleHorizonGap;
    const int half = count / 2;
    if (count % 2 == 1)
        return g * static_cast<float>(index) - g * static_cast<float>(half);
    // An even row has no middle bottle, so it shifts by half a gap: 4 bottles stand at -1.65,
    // -0.55, 0.55 and 1.65.
    return g * static_cast<float>(index) - (g * static_cast<float>(half) - 0.5f * g);
}

} // namespace

Engine::Vector3 GetBottlePosition(int index, int count)
{
    if (count <= 5)
        return {RowX(index, count), 0.0f, 0.0f};
    const int upper = count - count / 2;
    if (index < upper)
        return {RowX(index, upper), kBottleVerticalGap, 0.0f};
    const float g = kBottleHorizonGap;
    const int lower = count / 2;
    // count / 4 is half of the lower row, rounded down. With 7 bottles the lower row holds 3,
    // shifts by 1.1 and stands at -1.1, 0 and 1.1.
    const float shift = lower % 2 == 1 ? g * static_cast<float>(count / 4) : g * static_cast<float>(count / 4) - 0.5f * g;
    return {g * static_cast<float>(index - upper) - shift, -kBottleVerticalGap, 0.0f};
}

} // namespace MapLayout
