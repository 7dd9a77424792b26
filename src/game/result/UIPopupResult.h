#pragma once
// The result of a level: the IQ counting up, the time counting up, the character of the level's
// best IQ revealed with a shake, the level-bonus gauge, then Next, Retry and Home. Its follow-ups
// on a first clear are the review prompt (level 11) and the announcements of the skins the clear
// unlocked. Leaving it writes the save under the black cover, may show an interstitial there, and
// then loads the next scene.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector3.h"
#include "ui/Listeners.h"
#include "ui/PopupBaseAnimation.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class SceneObject;
class Text;
} // namespace Engine
class UIGem;
class UIResultLevelBonus;

class UIPopupResult : public PopupBaseAnimation {
public:
    enum class CLOSE_TYPE : int32_t { LOBBY = 0, NEXT = 1, RETRY = 2 };

    Engine::SceneObject* m_transRootUIGem = nullptr;
    Engine::Button* m_btnHome = nullptr;
    Engine::Button* m_btnRetry = nullptr;
    Engine::Button* m_btnNext = nullptr;
    Engine::Text* m_textLevel = nullptr;
    Engine::CanvasGroup* m_canvasGroupIQ = nullptr;
    Engine::RectTransform* m_rectIQ = nullptr;
    Engine::Text* m_textIQ = nullptr;
    Engine::CanvasGroup* m_canvasGroupTime = nullptr;
    Engine::Text* m_textTime = nullptr;
    Engine::CanvasGroup* m_canvasGroupIQCharacter = nullptr;
    std::vector<Engine::SceneObject*> m_arrayObjCharacterParticle;
    Engine::Image* m_imgCharacterIcon = nullptr;
    Engine::Text* m_textCharacterName = nullptr;
    Engine::CanvasGroup* m_canvasGroupClearReward = nullptr;
    UIResultLevelBonus* m_levelBonus = nullptr;
    Engine::CanvasGroup* m_canvasGroupButtons = nullptr;
    CLOSE_TYPE m_closeType = CLOSE_TYPE::LOBBY;
    UIGem* m_uiGem = nullptr;
    // The labels of the Retry and Next buttons.
    Engine::Text* m_textRetry = nullptr;
    Engine::Text* m_textNext = nullptr;

    // Times of the appearance sequence, in seconds of game time from its start.
    static constexpr float kTimeStart = 0.3f;
    static constexpr float kCharacterStart = 0.9f;
    static constexpr float kIconStart = 1.7f;
    static constexpr float kLevelBonusStart = 2.0f;
    static constexpr float kTweenSeconds = 0.5f;
    static constexpr float kAfterLevelBonus = 0.3f;
    static constexpr float kButtonsFade = 1.0f;
    static constexpr float kFollowUpWait = 0.6f;
    static constexpr float kShakeSeconds = 0.3f;
    static constexpr float kShakeRadius = 10.0f;
    static constexpr float kParticleInterval = 0.3f;
    static constexpr float kRevealScale = 4.0f;

    // Opens the popup (dimmed backdrop, touches caught).
    static void Open();

    void OnClickHome();
    void OnClickNext();
    void OnClickRetry();
    void AndroidBackKey() override;
    void AddButtonEvent() override;
    void RemoveButtonEvent() override;
    void OnCompleteOpenAniamtion() override;
    void OnCompleteCloseAniamtion() override;
    void BindFields(Engine::FieldBinder& binder) override;

    // The sequence has run to the end and the exit buttons take taps.
    bool IsSequenceDone() const { return m_isSequenceDone; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetTranslate();
    void SetCharacter();
    void SetTime(int seconds);
    void SetGroupAlpha(Engine::CanvasGroup* group, float alpha);
    Engine::FrameTask SetIQPosition();
    Engine::FrameTask SetNamePosition();
    Engine::FrameTask ShowSequence();
    Engine::FrameTask WaitSequenceTime(double start, float time);
    Engine::FrameTask Shake();
    Engine::FrameTask ShowParticles();
    void ShowFollowUpPopups();
    void CloseWith(CLOSE_TYPE type);

    Listeners m_changeEvents;
    Listeners m_buttons;
    Engine::Vector3 m_iconPosition;
    int m_shownIQ = -1;
    int m_shownTime = -1;
    bool m_isSequenceDone = false;
};
