#pragma once
// Base of every popup. The scene and popup manager calls these hooks; all do nothing here. A popup
// that keeps the base AndroidBackKey swallows the back key while it is on top.
#include "engine/core/Component.h"

class PopupBase : public Engine::Component {
public:
    virtual void AndroidBackKey() {}
    virtual void AddButtonEvent() {}
    virtual void RemoveButtonEvent() {}
    virtual void OnFocus() {}
    virtual void OnDefocus() {}
};
