#pragma once
// The game's one music track and its fifteen effects. Clips are loaded once by Init ("Sounds/" +
// the type's name); effects are spread over a pool of 13 sources of which at most 3 are tracked as
// playing, and a repeat of one effect within 50 ms of real time is refused.
//
//   SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button);
//   SoundManager::Instance().PlayBGM(SoundManager::SOUND_BGM_TYPE::bgm);
//
// `button` also shows the button-press particle at the pointer, even when effects are muted.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class AudioSource;
struct AudioClip;
} // namespace Engine

class SoundManager : public Engine::Component {
public:
    enum class SOUND_BGM_TYPE : int32_t { NONE = -1, bgm = 0 };
    enum class SOUND_EFFECT_TYPE : int32_t {
        ball_down = 0,
        ball_down_double = 1,
        ball_up = 2,
        bottle_appearance = 3,
        button = 4,
        complete_bottle = 5,
        count_IQ = 6,
        exclamation = 7,
        gem = 8,
        gem_appeared = 9,
        question_ball = 10,
        result_nextBtn_appearance = 11,
        result_ui_open = 12,
        result_under_animal = 13,
        result_up_human = 14,
        locked = 15, // a tap on something not open yet (with the item's shake)
    };
    static constexpr int kEffectCount = 16;
    // The enumerators' names, which are also the clips' resource names under "Sounds/".
    static constexpr std::array<std::string_view, kEffectCount> kEffectNames = {
        "ball_down", "ball_down_double", "ball_up", "bottle_appearance", "button", "complete_bottle", "count_IQ", "exclamation",
        "gem", "gem_appeared", "question_ball", "result_nextBtn_appearance", "result_ui_open", "result_under_animal",
        "result_up_human", "locked"};
    static std::string_view GetName(SOUND_EFFECT_TYPE type);
    static std::string_view GetName(SOUND_BGM_TYPE type);

    struct AudioClipData {
        std::shared_ptr<const Engine::AudioClip> m_audioClip; // none when the resource is missing
        float m_volume = 1.0f;

        AudioClipData(SOUND_EFFECT_TYPE type, float volume);
        AudioClipData(SOUND_BGM_TYPE type, float volume);
        float GetLength() const;
    };

    struct AudioSourceData {
        Engine::AudioSource* audioSource = nullptr;
        SOUND_EFFECT_TYPE type = SOUND_EFFECT_TYPE::ball_down;
        Engine::TaskHandle endTask;

        void Play(SOUND_EFFECT_TYPE playType, const AudioClipData& clip, Engine::TaskHandle task);
    };

    static constexpr int sourceCount = 10;
    static constexpr int collisionSoundCount = 3;
    static constexpr float kBGMVolume = 0.5f;
    static constexpr float kRepeatGuardSeconds = 0.05f;
    static constexpr float kBGMFadeSeconds = 0.3f;

    // The manager among the loaded objects, or a new host object "SoundManager".
    static SoundManager& Instance();

    void Init();
    void PlayEffectSound(SOUND_EFFECT_TYPE type);
    void PlayBGM(SOUND_BGM_TYPE type);
    void ChangeBGMVolume(float target);
    void MuteBGM(bool isMute);
    void SetMuteSFX(bool isMute) { m_isMuteSFX = isMute; }
    static float GetVolume(SOUND_EFFECT_TYPE) { return 1.0f; }
    static bool IsCollisionSound(SOUND_EFFECT_TYPE) { return true; }

    Engine::AudioSource* m_sourceBGM = nullptr;
    std::map<SOUND_BGM_TYPE, AudioClipData> m_dicBGMDatas;
    std::map<SOUND_EFFECT_TYPE, AudioClipData> m_dicSoundDatas;
    std::deque<AudioSourceData*> m_listSourceDatas;
    std::vector<AudioSourceData*> m_listPlayingCollisionSourceData;
    std::map<SOUND_EFFECT_TYPE, double> m_dicLastPlayTime;
    Engine::TaskHandle m_taskChangeBGM;
    SOUND_BGM_TYPE m_currentBGM = SOUND_BGM_TYPE::NONE;
    bool m_isMuteSFX = false;

    bool IsInitialised() const { return m_initialised; }

protected:
    void OnCreate() override;

private:
    AudioSourceData* AcquireSource();
    void ReleaseSource(AudioSourceData* data);
    Engine::FrameTask ReleaseAfter(AudioSourceData* data, float seconds);
    void StopChangeBGM();
    void ChangeBGM(SOUND_BGM_TYPE type);

    std::vector<std::unique_ptr<AudioSourceData>> m_sources;
    bool m_initialised = false;
};
