#pragma once
// The Korean consent panel: the terms of use and the personal-information notice as full texts in
// scrolling boxes, each with its agreement toggle. Ticking both locks them (the choice is final)
// and, one second later, stores "TermKR" and leaves for the title.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FrameTask.h"

namespace Engine {
class Text;
class Toggle;
} // namespace Engine

class UITermsKR : public Engine::Component {
public:
    static constexpr float textWidth = 540.0f;
    static constexpr float closeDelaySeconds = 1.0f;

    Engine::Text* m_textUsed = nullptr;
    Engine::Text* m_textPersonal = nullptr;
    Engine::Toggle* m_toggleUsed = nullptr;
    Engine::Toggle* m_togglePersonal = nullptr;
    // Headings and toggle labels.
    Engine::Text* m_textTitle = nullptr;
    Engine::Text* m_textUsedTitle = nullptr;
    Engine::Text* m_textPersonalTitle = nullptr;
    Engine::Text* m_textUsedAgree = nullptr;
    Engine::Text* m_textPersonalAgree = nullptr;

    void BindFields(Engine::FieldBinder& binder) override;
    void OnChangeToggle(bool isOn);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::FrameTask FitTexts();
    Engine::FrameTask Close();
    void CheckAgree();

    Engine::EventHandle m_usedHandle = 0;
    Engine::EventHandle m_personalHandle = 0;
    bool m_isClosing = false;
};
