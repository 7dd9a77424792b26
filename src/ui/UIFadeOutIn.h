#pragma once
// The black cover of scene changes. Its fades run on unscaled time, so a time scale of 0 (pause)
// does not hold up a scene change. The image is inactive while no fade runs.
#include <functional>

#include "engine/core/Component.h"

namespace Engine {
class Image;
}

class UIFadeOutIn : public Engine::Component {
public:
    Engine::Image* m_imgFade = nullptr;
    float m_fadeTime = 0.4f;

    // Black from transparent over `duration`; onComplete one frame after it is fully black.
    Engine::TaskHandle FadeOut(float duration, std::function<void()> onComplete = {});
    // Transparent from black over `duration`; onComplete one frame after, then the image hides.
    Engine::TaskHandle FadeIn(float duration, std::function<void()> onComplete = {});

    float GetAlpha() const;
    bool IsCovering() const;

    void BindFields(Engine::FieldBinder& binder) override;

private:
    Engine::FrameTask RunFade(float duration, bool toBlack, std::function<void()> onComplete);
    void SetAlpha(float alpha);

    Engine::TaskHandle m_task;
};
