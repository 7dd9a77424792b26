/*
 * Plays clips through SDL_mixer, or keeps time silently when there is no audio device. A clip
 * comes from a cache whose loader streams .ogg files and reads .wav files whole; AudioSource::Play
 * then starts it on a mixer channel or as the mixer's single music. The shared AudioState records
 * which source owns each channel and the music, and a source touches the mixer only for what it
 * still owns. Init opens the device and Shutdown resets the state, after which Init may try again.
 */
#include "engine/backend/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/backend/OggLength.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/ResourceCache.h"
#include "engine/resources/Resources.h"

namespace Engine {
namespace {

struct AudioState {
    // Set by the first Init, so a failed opening is not tried again until Shutdown.
    bool tried = false;
    bool device = false;
    // True when Init started SDL's audio itself; only then does Shutdown quit it.
    bool startedSubsystem = false;
    bool devicePaused = false;
    // Indexed by mixer channel. An entry stays after its sound ends, until the source stops or
    // another takes the channel.
    std::vector<const AudioSource*> owners;
    const AudioSource* musicOwner = nullptr; // the source playing the mixer's music
};

AudioState& State()
{
    static AudioState state;
    return state;
}

// The mixer's object, held while the clip is; freed only while the device is still open.
template <class T>
std::shared_ptr<void> MixerHandle(T* object, void (*release)(T*))
{
    return std::shared_ptr<void>(object, [release](void* p) {
        if (State().device)
            release(static_cast<T*>(p));
    });
}

// The mixer's data of a clip (its samples, or the stream of a streamed clip); false (logged) when
// the mixer cannot read the file.
bool LoadIntoMixer(const AudioClip& clip)
{
    // The slot is filled through a const clip, so Play can load a shared clip late.
    std::shared_ptr<void>& slot = clip.streamed ? clip.music : clip.chunk;
    if (clip.streamed) {
        if (Mix_Music* music = Mix_LoadMUS(clip.path.c_str()))
            slot = MixerHandle(music, Mix_FreeMusic);
    } else if (Mix_Chunk* chunk = Mix_LoadWAV(clip.path.c_str())) {
        slot = MixerHandle(chunk, Mix_FreeChunk);
    }
    if (!slot)
        Log::Error("Audio clip " + clip.name + ": " + Mix_GetError());
    return slot != nullptr;
}

// A clip streamed from disk while it plays: the file is only opened here.
std::shared_ptr<const AudioClip> LoadStreamed(std::shared_ptr<AudioClip> clip)
{
    clip->streamed = true;
    if (State().device) {
        if (!LoadIntoMixer(*clip))
            return nullptr;
        // The duration is negative when the mixer cannot tell it; the length is then 0.
        const double seconds = Mix_MusicDuration(static_cast<Mix_Music*>(clip->music.get()));
        clip->length = seconds > 0.0 ? static_cast<float>(seconds) : 0.0f;
        return clip;
    }
    // With no device the mixer cannot open the file, so the length comes from the Ogg data. Silent
    // playing needs it to know when to end.
    const auto seconds = OggVorbisSeconds(clip->path);
    if (!seconds) {
        Log::Error("Audio clip " + clip->name + ": not an Ogg Vorbis file: " + clip->path);
        return nullptr;
    }
    clip->length = static_cast<float>(*seconds);
    return clip;
}

ResourceCache<const AudioClip>& Clips()
{
    static ResourceCache<const AudioClip> cache = [] {
        ResourceCache<const AudioClip> c("audio clip");
        c.SetLoader([](const std::string& name) -> std::shared_ptr<const AudioClip> {
            auto path = Resources::FindFile(name, {".ogg", ".wav"});
            if (!path)
                return nullptr;
            auto clip = std::make_shared<AudioClip>();
            clip->name = name;
            clip->path = path->string();
            if (path->extension() == ".ogg")
                return LoadStreamed(clip);
            if (State().device) {
                if (!LoadIntoMixer(*clip))
                    return nullptr;
                const auto* chunk = static_cast<const Mix_Chunk*>(clip->chunk.get());
                int freq = 0, channels = 0;
                Uint16 format = 0;
                // The mixer converts samples to the device's format on loading, so the length uses
                // that format, not the file's. At 44100 Hz, 2 channels and 2 bytes a sample, a
                // second takes 176400 bytes, and 352800 bytes last 2 seconds.
                Mix_QuerySpec(&freq, &format, &channels);
                const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
                if (freq > 0 && channels > 0 && bytes > 0)
                    clip->length = static_cast<float>(chunk->alen) / static_cast<float>(freq * channels * bytes);
            } else {
                // Without a device the file is decoded only to measure it, in its own format, and
                // the samples are freed at once.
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
    // Maps 0 to 1 onto the mixer's 0 to 128, so 0.5 gives 64. Mute only changes the result, so the
    // source's own volume is there again after unmuting.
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
    // Sized by the number of channels the mixer reports, so each channel has its entry.
    s.owners.assign(static_cast<std::size_t>(Mix_AllocateChannels(32)), nullptr);
    // Clips cached before the device opened hold no mixer data; dropping them makes the next Get
    // load them properly.
    Clips().Clear();
    return true;
}

void Audio::Shutdown()
{
    AudioState& s = State();
    // Cleared while the device still counts as open, so clips held by the cache alone free their
    // mixer data before the mixer closes. A clip still held elsewhere skips the release later, as
    // MixerHandle then finds no device.
    Clips().Clear();
    if (s.device) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
    }
    if (s.startedSubsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Also empties the owner table, so sources that were playing no longer own a channel or the
    // music.
    s = AudioState{};
}

bool Audio::HasDevice() { return State().device; }

void Audio::SetDevicePaused(bool paused)
{
    AudioState& s = State();
    if (s.devicePaused == paused)
        return;
    // Remembered even with no device, so IsDevicePaused gives the last request.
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

// Stopping also removes this source from the owner table, which would otherwise keep a pointer to
// a destroyed object.
AudioSource::~AudioSource() { Stop(); }

bool AudioSource::OwnsMusic() const { return State().device && State().musicOwner == this; }

// m_channel may be out of date: once another source starts on that channel, the table names the
// other one, and this source must leave it alone. The size check covers a table emptied by
// Shutdown.
bool AudioSource::OwnsChannel() const
{
    const auto& owners = State().owners;
    return State().device && m_channel >= 0 && static_cast<std::size_t>(m_channel) < owners.size() &&
           owners[static_cast<std::size_t>(m_channel)] == this;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
    // Stops before the old clip is let go, since that may free the data being played. Setting the
    // same clip again does not interrupt it.
    if (clip != m_clip)
        Stop();
    m_clip = std::move(clip);
}

void AudioSource::ApplyVolume() const
{
    if (OwnsChannel())
        Mix_Volume(m_channel, VolumeOf(m_volume, m_mute));
    if (OwnsMusic())
        Mix_VolumeMusic(VolumeOf(m_volume, m_mute));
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
    // Playing again restarts from the beginning and gives up the old channel first.
    Stop();
    if (!m_clip)
        return;
    m_paused = false;
    AudioState& s = State();
    if (s.device && !m_clip->chunk && !m_clip->music)
        LoadIntoMixer(*m_clip); // read while there was no device yet
    // With no device, or a file the mixer cannot read, the source plays silently by the clock, so
    // code waiting on IsPlaying still sees the clip end.
    if (!s.device || (!m_clip->chunk && !m_clip->music)) {
        m_silentPlaying = true;
        m_started = Time::UnscaledTimePrecise();
        return;
    }
    if (m_clip->music) {
        // The mixer has one music: a source that starts it takes it from any other.
        if (Mix_PlayMusic(static_cast<Mix_Music*>(m_clip->music.get()), m_loop ? -1 : 1) != 0) {
            Log::Warning("Audio clip " + m_clip->name + ": " + Mix_GetError());
            return;
        }
        // The former owner now fails OwnsMusic, so its Stop or Pause cannot affect this music.
        s.musicOwner = this;
        ApplyVolume();
        return;
    }
    auto* chunk = static_cast<Mix_Chunk*>(m_clip->chunk.get());
    // A chunk's count is of extra repeats, so 0 plays it once, where the music call takes 1; -1
    // loops without end in both.
    int channel = Mix_PlayChannel(-1, chunk, m_loop ? -1 : 0);
    // Doubling takes 32 channels to 64, and the owner table grows with them.
    if (channel < 0) {
        // Every channel busy: add more and try once again.
        s.owners.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(s.owners.size()) * 2)), nullptr);
        channel = Mix_PlayChannel(-1, chunk, m_loop ? -1 : 0);
    }
    if (channel < 0)
        return;
    m_channel = channel;
    s.owners[static_cast<std::size_t>(channel)] = this;
    // A channel keeps the volume of its last user, so it is set anew on each start.
    ApplyVolume();
}

void AudioSource::Pause()
{
    // A source already paused counts as not playing, so a second Pause does not overwrite
    // m_pausedAt.
    if (!IsPlaying())
        return;
    m_paused = true;
    if (OwnsChannel())
        Mix_Pause(m_channel);
    if (OwnsMusic())
        Mix_PauseMusic();
    m_pausedAt = Time::UnscaledTimePrecise();
}

void AudioSource::UnPause()
{
    if (!m_paused)
        return;
    m_paused = false;
    if (OwnsChannel())
        Mix_Resume(m_channel);
    if (OwnsMusic())
        Mix_ResumeMusic();
    // Moves the start forward by the length of the pause: started at 10, paused at 12 and resumed
    // at 20, it becomes 18, so 2 seconds still count as played. Only silent playing reads it.
    m_started += Time::UnscaledTimePrecise() - m_pausedAt;
}

void AudioSource::Stop()
{
    // Ownership is checked before m_channel is cleared below, as OwnsChannel depends on it.
    if (OwnsChannel()) {
        Mix_HaltChannel(m_channel);
        State().owners[static_cast<std::size_t>(m_channel)] = nullptr;
    }
    if (OwnsMusic()) {
        Mix_HaltMusic();
        State().musicOwner = nullptr;
    }
    m_channel = -1;
    m_paused = false;
    m_silentPlaying = false;
}

bool AudioSource::IsPlaying() const
{
    if (m_paused || !m_clip)
        return false;
    // A silent loop never ends by itself; a single play ends once the clip's length has passed.
    if (m_silentPlaying)
        return m_loop || Time::UnscaledTimePrecise() - m_started < m_clip->length;
    if (OwnsMusic())
        return Mix_PlayingMusic() != 0;
    return OwnsChannel() && Mix_Playing(m_channel) != 0;
}

void AudioSource::OnEnable()
{
    // Plays on every enabling, not just the first, as OnDisable stops the sound.
    if (m_playOnAwake)
        Play();
}

void AudioSource::OnDisable() { Stop(); }

} // namespace Engine
