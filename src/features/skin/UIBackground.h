#pragma once
// The background pattern of the equipped background skin, redrawn on every background change.
#include "engine/core/Component.h"
#include "ui/Listeners.h"

namespace Engine {
class Image;
}

class UIBackground : public Engine::Component {
public:
    Engine::Image* m_imgPattern = nullptr;

    void SetPattern();
    void BindFields(Engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Listeners m_listeners;
};
