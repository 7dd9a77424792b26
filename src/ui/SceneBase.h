#pragma once
// Base of every scene's root component. When enabled it registers its hooks with the scene and
// popup manager; subclasses that extend OnEnable call this one first.
#include "engine/core/Component.h"

class SceneBase : public Engine::Component {
public:
    // After the scene has faded in.
    virtual void OnLoadedComplete() {}
    // The back key with no popup open and no scene change running.
    virtual void AndroidBackKey() {}
    // The last popup over the scene closed.
    virtual void OnFocus() {}
    // A popup opened over the scene.
    virtual void OnDefocus() {}

protected:
    void OnEnable() override;
};
