#pragma once
// Binds the canvas on its object to the main camera. Every root canvas of this engine already
// fills the main camera's view, so this only checks that there is a canvas to bind.
#include "engine/core/Component.h"

class CanvasCamera : public Engine::Component {
protected:
    void OnCreate() override;
};
