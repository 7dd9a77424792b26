/*
 * Plays effects through borrowed sources and music through one looping source. An effect request
 * passes the mute and repeat checks, takes a source from the free queue and starts a timed task
 * that hands it back after the clip's length. A change of music is two chained fades sharing one
 * task handle, so a newer change can stop whichever half is running. Init has to come first;
 * before it, requests for effects or music play nothing.
 */
#include "services/sound/SoundManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/backend/Audio.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "util/SceneSingleton.h"
#include "services/sound/SoundLinks.h"
#include "util/Tween.h"

namespace {

// The name a source's object gets on release; PlayEffectSound replaces it with the name of the
// effect being played.
constexpr const char* kFreeSourceLabel = "source";

std::shared_ptr<const Engine::AudioClip> LoadClip(std::string_view name)
{
    return Engine::AudioClips::Get("Sounds/" + std::string(name));
}

SoundManager* CreateManager()
{
    Engine::SceneObject* object = Engine::SceneObject::Create("SoundManager");
    return object->AddComponent<SoundManager>();
}

} // namespace

std::string_view SoundManager::GetName(SOUND_EFFECT_TYPE type)
{
    const auto index = static_cast<std::size_t>(type);
    // A negative value turns into a huge index when cast to size_t, so this one comparison covers
    // both ends of the range.
    return index < kEffectNames.size() ? kEffectNames[index] : std::string_view();
}

std::string_view SoundManager::GetName(SOUND_BGM_TYPE type) { return type == SOUND_BGM_TYPE::bgm ? "bgm" : ""; }

SoundManager::AudioClipData::AudioClipData(SOUND_EFFECT_TYPE type, float volume) : m_audioClip(LoadClip(GetName(type))), m_volume(volume) {}

SoundManager::AudioClipData::AudioClipData(SOUND_BGM_TYPE type, float volume) : m_audioClip(LoadClip(GetName(type))), m_volume(volume) {}

// A missing clip counts as zero seconds, so the source borrowed for it is due back without delay.
float SoundManager::AudioClipData::GetLength() const { return m_audioClip ? m_audioClip->length : 0.0f; }

void SoundManager::AudioSourceData::Play(SOUND_EFFECT_TYPE playType, const AudioClipData& clip, Engine::TaskHandle task)
{
    // Stored before the early return, so ReleaseSource can stop the timer even when there is no
    // audio source to play on.
    endTask = task;
    type = playType;
    if (!audioSource)
        return;
    audioSource->SetClip(clip.m_audioClip);
    audioSource->SetVolume(clip.m_volume);
    audioSource->Play();
}

// Finding or making the manager does not initialise it: the sources and clips exist only after
// Init.
SoundManager& SoundManager::Instance() { return Game::FindOrCreateSingleton<SoundManager>(CreateManager); }

void SoundManager::OnCreate()
{
    // The engine has one implicit listener; keeping the manager alive keeps its sources playing.
    GetGameObject().SetSurviveSceneChange(true);
}

void SoundManager::Init()
{
    // A second call would add another music source and thirteen more effect sources, so it returns
    // here.
    if (m_initialised)
        return;
    m_initialised = true;

    m_dicBGMDatas.emplace(SOUND_BGM_TYPE::bgm, AudioClipData(SOUND_BGM_TYPE::bgm, kBGMVolume));

    Engine::SceneObject* bgmObject = Engine::SceneObject::Create("BGM", &GetGameObject());
    m_sourceBGM = bgmObject->AddComponent<Engine::AudioSource>();
    m_sourceBGM->SetLoop(true);
    for (int i = 1; i <= sourceCount + collisionSoundCount; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Source %02d", i);
        Engine::SceneObject* object = Engine::SceneObject::Create(name, &GetGameObject());
        auto data = std::make_unique<AudioSourceData>();
        data->audioSource = object->AddComponent<Engine::AudioSource>();
        // The queues hold plain pointers while m_sources owns the data. Each entry is its own
        // allocation, so the pointers stay valid as the vector grows.
        m_listSourceDatas.push_back(data.get());
        m_sources.push_back(std::move(data));
    }

    MuteBGM(false);

    for (int i = 0; i < kEffectCount; ++i) {
        const auto type = static_cast<SOUND_EFFECT_TYPE>(i);
        m_dicSoundDatas.emplace(type, AudioClipData(type, GetVolume(type)));
        m_dicLastPlayTime[type] = 0.0;
    }
}

void SoundManager::PlayEffectSound(SOUND_EFFECT_TYPE type)
{
    if (type == SOUND_EFFECT_TYPE::button)
        SoundLinks::ShowButtonParticle();
    if (m_isMuteSFX || !m_initialised)
        return;

    const double now = Engine::Time::RealtimeSinceStartup();
    double& last = m_dicLastPlayTime[type];
    // An effect played at 2.00 s is refused at 2.03 s and accepted at 2.06 s. A refused request
    // leaves the stamp alone, so steady repeats cannot block the effect for good.
    if (now <= last + kRepeatGuardSeconds)
        return;
    last = now;

    const auto clip = m_dicSoundDatas.find(type);
    if (clip == m_dicSoundDatas.end())
        return;
    AudioSourceData* source = AcquireSource();
    if (!source)
        return;
    // The task is started first because Play stores its handle, which ReleaseSource needs if the
    // source is taken back early.
    const Engine::TaskHandle task = StartTask(ReleaseAfter(source, clip->second.GetLength()));
    source->Play(type, clip->second, task);
    if (source->audioSource)
        source->audioSource->GetGameObject().SetName(std::string(GetName(type)));
}

SoundManager::AudioSourceData* SoundManager::AcquireSource()
{
    // Makes room by releasing the oldest tracked effect, which stands at the front. At most two
    // remain tracked afterwards, so after Init at least eleven of the thirteen sources are free.
    while (static_cast<int>(m_listPlayingCollisionSourceData.size()) >= collisionSoundCount)
        ReleaseSource(m_listPlayingCollisionSourceData.front());
    if (m_listSourceDatas.empty())
        return nullptr;
    AudioSourceData* data = m_listSourceDatas.front();
    m_listSourceDatas.pop_front();
    m_listPlayingCollisionSourceData.push_back(data);
    return data;
}

void SoundManager::ReleaseSource(AudioSourceData* data)
{
    // A source taken back early still has its timer waiting. Left running, it would release the
    // source a second time and put it in the free queue twice.
    StopTask(data->endTask);
    data->endTask = {};
    std::erase(m_listPlayingCollisionSourceData, data);
    if (data->audioSource)
        data->audioSource->GetGameObject().SetName(kFreeSourceLabel);
    // Nothing here stops the sound. The source joins the back while AcquireSource takes from the
    // front, so the other free sources are used before this one is given a new clip.
    m_listSourceDatas.push_back(data);
}

Engine::FrameTask SoundManager::ReleaseAfter(AudioSourceData* data, float seconds)
{
    co_await Engine::WaitSeconds(seconds);
    // This task is the one being released: forget it before the release would stop it.
    data->endTask = {};
    ReleaseSource(data);
}

void SoundManager::MuteBGM(bool isMute)
{
    if (m_sourceBGM)
        m_sourceBGM->SetMute(isMute);
}

void SoundManager::PlayBGM(SOUND_BGM_TYPE type)
{
    if (!m_sourceBGM)
        return;
    // The current track is resumed or started again without a fade, and a change already under way
    // is left running.
    if (type == m_currentBGM) {
        if (m_sourceBGM->IsPlaying())
            m_sourceBGM->UnPause();
        else
            m_sourceBGM->Play();
        return;
    }
    StopChangeBGM();
    ChangeBGM(type);
}

void SoundManager::StopChangeBGM()
{
    StopTask(m_taskChangeBGM);
    m_taskChangeBGM = {};
}

void SoundManager::ChangeBGM(SOUND_BGM_TYPE type)
{
    if (type == SOUND_BGM_TYPE::NONE) {
        // m_currentBGM keeps its value, so asking for the same track later takes the short branch
        // in PlayBGM.
        m_sourceBGM->Pause();
        return;
    }
    m_currentBGM = type;
    Engine::AudioSource* source = m_sourceBGM;
    const auto setVolume = [source](float volume) { source->SetVolume(volume); };
    // Runs as the end callback of the fade-out, after ChangeBGM has returned, so it captures its
    // locals by value.
    const auto fadeIn = [this, type, source, setVolume] {
        const auto clip = m_dicBGMDatas.find(type);
        const float volume = clip != m_dicBGMDatas.end() ? clip->second.m_volume : kBGMVolume;
        source->SetClip(clip != m_dicBGMDatas.end() ? clip->second.m_audioClip : nullptr);
        source->Play();
        // Overwrites the handle of the finished fade-out, which lets StopChangeBGM stop this
        // second half too.
        m_taskChangeBGM = StartTask(Util::Tween::TweenFloat(0.0f, volume, kBGMFadeSeconds, false, Util::EasingCurve::EASING_TYPE::linear,
                                                            [this] { m_taskChangeBGM = {}; }, setVolume));
    };
    // From volume 0.5 the old sound falls to 0 in 0.3 s, the clip is swapped in silence, and the
    // new one rises to 0.5 in another 0.3 s.
    m_taskChangeBGM = StartTask(Util::Tween::TweenFloat(source->GetVolume(), 0.0f, kBGMFadeSeconds, false,
                                                        Util::EasingCurve::EASING_TYPE::linear, fadeIn, setVolume));
}

void SoundManager::ChangeBGMVolume(float target)
{
    if (!m_sourceBGM)
        return;
    Engine::AudioSource* source = m_sourceBGM;
    // Going from 0.5 to 0.2 passes 0.35 after 0.15 s. The volume stored with the clip is
    // unchanged, so the next change of track fades in to that one.
    StartTask(Util::Tween::TweenFloat(source->GetVolume(), target, kBGMFadeSeconds, false, Util::EasingCurve::EASING_TYPE::linear, {},
                                      [source](float volume) { source->SetVolume(volume); }));
}
