#pragma once
// Audio over SDL_mixer: clips from WAV by resource name ("Sounds/ball_up" is Sounds/ball_up.wav
// under the resource roots) and sources that play them on mixer channels; a clip from Ogg Vorbis
// (Sounds/bgm.ogg) is streamed from disk as the mixer's one music while it plays. Without an audio
// device everything still works silently (one log line): a playing source then counts as playing
// for its clip's length on the frame clock. No SDL in here.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace Engine {

namespace Audio {
// Opens the device; false (logged once) when there is none.
bool Init();
void Shutdown();
bool HasDevice();
// Stops the whole output where it is (every channel and the music) and lets it go on again: the
// application in the background is silent.
void SetDevicePaused(bool paused);
bool IsDevicePaused();
} // namespace Audio

struct AudioClip {
    std::string name;
    std::string path; // the file
    float length = 0.0f; // seconds
    bool streamed = false;
    // The mixer's sample data, or its stream of a streamed clip: none while silent; a clip read
    // before the device opened gets it when it is first played with the device open.
    mutable std::shared_ptr<void> chunk;
    mutable std::shared_ptr<void> music;
};

namespace AudioClips {
// The clip of that name; null (logged once with the name) when missing or unreadable.
std::shared_ptr<const AudioClip> Get(std::string_view name);
void ClearCache();
} // namespace AudioClips

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& GetClip() const { return m_clip; }
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float GetVolume() const { return m_volume; }
    void SetVolume(float volume);
    bool GetLoop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool GetMute() const { return m_mute; }
    void SetMute(bool mute);

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool IsPlaying() const;

    bool m_playOnAwake = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyVolume() const;
    bool OwnsChannel() const;
    bool OwnsMusic() const;

    std::shared_ptr<const AudioClip> m_clip;
    float m_volume = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    bool m_paused = false;
    int m_channel = -1;
    double m_started = 0.0;  // silent mode: frame-clock time of Play
    double m_pausedAt = 0.0;
    bool m_silentPlaying = false;
};

} // namespace Engine
