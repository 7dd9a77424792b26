#pragma once
// On a full-screen panel: pulls its anchors inside the device's safe area once, when it first
// runs, so that a top cut-out, a bottom bar or side insets each keep the panel clear of them.
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

class SafeAreaUI : public Engine::Component {
public:
    // The anchors for a safe area (pixels, bottom-left origin) on a screen; none for an empty
    // screen or safe area (the panel keeps its layout).
    struct Anchors {
        Engine::Vector2 min, max;
    };
    static bool GetSafeAnchors(Engine::Rect safeArea, int screenWidth, int screenHeight, Anchors& out);

protected:
    void Start() override;
};
