#pragma once
// On a full-screen panel: pulls its anchors inside the device's safe area once, when it first
// runs, and only when the safe area has a bottom inset (a top cut-out alone keeps it full screen).
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

class SafeAreaUI : public Engine::Component {
public:
    // The anchors for a safe area (pixels, bottom-left origin) on a screen; none when the panel
    // keeps its layout.
    struct Anchors {
        Engine::Vector2 min, max;
    };
    static bool GetSafeAnchors(Engine::Rect safeArea, int screenWidth, int screenHeight, Anchors& out);

protected:
    void Start() override;
};
