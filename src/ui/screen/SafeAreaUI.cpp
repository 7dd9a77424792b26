#include "ui/screen/SafeAreaUI.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/render/RectTransform.h"

bool SafeAreaUI::GetSafeAnchors(Engine::Rect safeArea, int screenWidth, int screenHeight, Anchors& out)
{
    if (screenWidth <= 0 || screenHeight <= 0 || safeArea.width <= 0.0f || safeArea.height <= 0.0f)
        return false;
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    // The game is upright: on a screen wider than tall, the panel keeps to the portrait play column
    // (the reference canvas's shape at the safe area's height) in the middle of the safe area.
    if (safeArea.width > safeArea.height) {
        const float column = std::min(safeArea.width, safeArea.height * kColumnAspect);
        safeArea.x += (safeArea.width - column) / 2.0f;
        safeArea.width = column;
    }
    out.min = {safeArea.x / w, safeArea.y / h};
    out.max = {(safeArea.x + safeArea.width) / w, (safeArea.y + safeArea.height) / h};
    return true;
}

void SafeAreaUI::Start()
{
    auto* rect = GetGameObject().GetComponent<Engine::RectTransform>();
    Anchors anchors;
    if (rect && GetSafeAnchors(Engine::Screen::SafeArea(), Engine::Screen::Width(), Engine::Screen::Height(), anchors))
        rect->SetAnchors(anchors.min, anchors.max);
}
