#include "engine/backend/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/ResourceCache.h"
#include "engine/resources/Resources.h"

namespace Engine {
namespace {

struct AudioState {
    bool tried = false;
    bool device = false;
    bool startedSubsystem = false;
    bool devicePaused = false;
    std::vector<const AudioSource*> owners;
};

AudioState& State()
{
    static AudioState state;
    return state;
}

ResourceCache<const AudioClip>& Clips()
{
    static ResourceCache<const AudioClip> cache = [] {
        ResourceCache<const AudioClip> c("audio clip");
        c.SetLoader([](const std::string& name) -> std::shared_ptr<const AudioClip> {
            // Music may come as Ogg Vorbis (the web page's), effects as PCM.
            auto path = Resources::FindFile(name, {".wav", ".ogg"});
            if (!path)
                return nullptr;
            auto clip = std::make_shared<AudioClip>();
            clip->name = name;
            if (State().device) {
                Mix_Chunk* chunk = Mix_LoadWAV(path->string().c_str());
                if (!chunk) {
                    Log::Error("Audio clip " + name + ": " + Mix_GetError());
                    return nullptr;
                }
                int freq = 0, channels = 0;
                Uint16 format = 0;
                Mix_QuerySpec(&freq, &format, &channels);
                const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
                if (freq > 0 && channels > 0 && bytes > 0)
                    clip->length = static_cast<float>(chunk->alen) / static_cast<float>(freq * channels * bytes);
                clip->chunk = std::shared_ptr<void>(chunk, [](void* p) {
                    if (State().device)
                        Mix_FreeChunk(static_cast<Mix_Chunk*>(p));
                });
            } else if (path->extension() == ".ogg") {
                // Without a device nothing is decoded: the clip is known, its length is not.
            } else {
                SDL_AudioSpec wavFormat{};
                Uint8* buffer = nullptr;
                Uint32 length = 0;
                if (!SDL_LoadWAV(path->string().c_str(), &wavFormat, &buffer, &length)) {
                    Log::Error("Audio clip " + name + ": " + SDL_GetError());
                    return nullptr;
                }
                const int bytes = SDL_AUDIO_BITSIZE(wavFormat.format) / 8;
                if (wavFormat.freq > 0 && wavFormat.channels > 0 && bytes > 0)
                    clip->length = static_cast<float>(length) / static_cast<float>(wavFormat.freq * wavFormat.channels * bytes);
                SDL_FreeWAV(buffer);
            }
            return clip;
        });
        return c;
    }();
    return cache;
}

int VolumeOf(float volume, bool mute)
{
    return mute ? 0 : static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

bool Audio::Init()
{
    AudioState& s = State();
    if (s.tried)
        return s.device;
    s.tried = true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() + "); running silent");
            return false;
        }
        s.startedSubsystem = true;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("Audio: no audio device (") + Mix_GetError() + "); running silent");
        return false;
    }
    s.device = true;
    s.owners.assign(static_cast<std::size_t>(Mix_AllocateChannels(32)), nullptr);
    Clips().Clear();
    return true;
}

void Audio::Shutdown()
{
    AudioState& s = State();
    Clips().Clear();
    if (s.device) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    if (s.startedSubsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s = AudioState{};
}

bool Audio::HasDevice() { return State().device; }

void Audio::SetDevicePaused(bool paused)
{
    AudioState& s = State();
    if (s.devicePaused == paused)
        return;
    s.devicePaused = paused;
    if (s.device)
        SDL_PauseAudio(paused ? 1 : 0);
}

bool Audio::IsDevicePaused() { return State().devicePaused; }

std::shared_ptr<const AudioClip> AudioClips::Get(std::string_view name)
{
    if (name.empty())
        return nullptr;
    return Clips().Get(name);
}

void AudioClips::ClearCache() { Clips().Clear(); }

AudioSource::~AudioSource()
{
    if (OwnsChannel()) {
        Mix_HaltChannel(m_channel);
        State().owners[static_cast<std::size_t>(m_channel)] = nullptr;
    }
}

bool AudioSource::OwnsChannel() const
{
    const auto& owners = State().owners;
    return State().device && m_channel >= 0 && static_cast<std::size_t>(m_channel) < owners.size() &&
           owners[static_cast<std::size_t>(m_channel)] == this;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
    if (clip != m_clip)
        Stop();
    m_clip = std::move(clip);
}

void AudioSource::ApplyVolume() const
{
    if (OwnsChannel())
        Mix_Volume(m_channel, VolumeOf(m_volume, m_mute));
}

void AudioSource::SetVolume(float volume)
{
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute)
{
    m_mute = mute;
    ApplyVolume();
}

void AudioSource::Play()
{
    Stop();
    if (!m_clip)
        return;
    m_paused = false;
    AudioState& s = State();
    if (!s.device || !m_clip->chunk) {
        m_silentPlaying = true;
        m_started = Time::UnscaledTimePrecise();
        return;
    }
    auto* chunk = static_cast<Mix_Chunk*>(m_clip->chunk.get());
    int channel = Mix_PlayChannel(-1, chunk, m_loop ? -1 : 0);
    if (channel < 0) {
        // Every channel busy: add more and try once again.
        s.owners.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(s.owners.size()) * 2)), nullptr);
        channel = Mix_PlayChannel(-1, chunk, m_loop ? -1 : 0);
    }
    if (channel < 0)
        return;
    m_channel = channel;
    s.owners[static_cast<std::size_t>(channel)] = this;
    ApplyVolume();
}

void AudioSource::Pause()
{
    if (!IsPlaying())
        return;
    m_paused = true;
    if (OwnsChannel())
        Mix_Pause(m_channel);
    m_pausedAt = Time::UnscaledTimePrecise();
}

void AudioSource::UnPause()
{
    if (!m_paused)
        return;
    m_paused = false;
    if (OwnsChannel())
        Mix_Resume(m_channel);
    m_started += Time::UnscaledTimePrecise() - m_pausedAt;
}

void AudioSource::Stop()
{
    if (OwnsChannel()) {
        Mix_HaltChannel(m_channel);
        State().owners[static_cast<std::size_t>(m_channel)] = nullptr;
    }
    m_channel = -1;
    m_paused = false;
    m_silentPlaying = false;
}

bool AudioSource::IsPlaying() const
{
    if (m_paused || !m_clip)
        return false;
    if (m_silentPlaying)
        return m_loop || Time::UnscaledTimePrecise() - m_started < m_clip->length;
    return OwnsChannel() && Mix_Playing(m_channel) != 0;
}

void AudioSource::OnEnable()
{
    if (m_playOnAwake)
        Play();
}

void AudioSource::OnDisable() { Stop(); }

} // namespace Engine
