#pragma once
// The one dimming backdrop shared by every popup: a full-screen black image whose alpha and touch
// catching follow the popup it sits under.
#include "ui/PopupBase.h"

namespace Engine {
class Image;
}

class UIPopupBack : public PopupBase {
public:
    Engine::Image* m_imgBack = nullptr;

    void SetBack(float alpha, bool isRaycastTarget);
    float GetAlpha() const;
    bool IsRaycastTarget() const;

    void BindFields(Engine::FieldBinder& binder) override;
};
