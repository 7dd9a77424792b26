#pragma once
// On a full-screen panel: pulls its anchors inside the device's safe area once, when it first
// runs, so that a top cut-out, a bottom bar or side insets each keep the panel clear of them. On a
// landscape screen it also keeps the panel to the portrait play column in the middle.
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

class SafeAreaUI : public Engine::Component {
public:
    // The anchors for a safe area (pixels, bottom-left origin) on a screen; none for an empty
    // screen or safe area (the panel keeps its layout).
    struct Anchors {
        Engine::Vector2 min, max;
    };
    // Width over height of the play column: the reference canvas, 720 × 1280.
    static constexpr float kColumnAspect = 720.0f / 1280.0f;
    static bool GetSafeAnchors(Engine::Rect safeArea, int screenWidth, int screenHeight, Anchors& out);

protected:
    void Start() override;
};
