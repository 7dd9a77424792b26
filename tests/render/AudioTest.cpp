// Audio without a device: one log line, then clips and sources behave on the frame clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/backend/Audio.h"
#include "engine/backend/Backend.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV of `seconds` of silence at 8000 Hz.
void WriteWav(const fs::path& path, double seconds)
{
    const std::uint32_t rate = 8000, samples = static_cast<std::uint32_t>(seconds * rate), bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Copies the value's bytes as they lie in memory; WAV wants little-endian fields, so the
    // header is right only on a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own field and the tag before it: 36 bytes of header follow,
    // then the data. Half a second is 4000 samples, so 8000 bytes and a field of 8036.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second and, next, bytes per sample frame follow from one channel of 2-byte
    // samples.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    const std::string zeros(bytes, '\0');
    out.write(zeros.data(), bytes);
}

// Gives each test a folder with one half-second clip as the resource root and an empty clip cache,
// so no clip found by an earlier test under the same name is reused.
class SilentAudio : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("ballpour_audio_" + std::to_string(::getpid()));
        fs::create_directories(dir / "Sounds");
        WriteWav(dir / "Sounds" / "half.wav", 0.5);
        Engine::Resources::SetRoots({dir});
        Engine::AudioClips::ClearCache();
    }
    void TearDown() override
    {
        Engine::AudioClips::ClearCache();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(SilentAudio, NoDeviceIsLoggedOnce)
{
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may invalidate the pointer; afterwards old only tells whether
    // the variable was set.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    Engine::Log::Capture capture;
    EXPECT_FALSE(Engine::Audio::Init());
    // The second call fails as well, and the count below shows that it adds no line.
    EXPECT_FALSE(Engine::Audio::Init());
    EXPECT_FALSE(Engine::Audio::HasDevice());
    int lines = 0;
    for (const auto& e : capture.Entries())
        lines += e.message.find("running silent") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
    Engine::Audio::Shutdown();
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

TEST_F(SilentAudio, SourcesPlayForTheClipLengthOnTheFrameClock)
{
    Engine::World world;
    world.SetFixedDeltaTime(0.1);
    auto clip = Engine::AudioClips::Get("Sounds/half");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length, 0.5f, 1e-3f);
    auto* source = Engine::SceneObject::Create("Sound")->AddComponent<Engine::AudioSource>();
    source->SetClip(clip);
    source->SetVolume(1.5f);
    EXPECT_FLOAT_EQ(source->GetVolume(), 1.0f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // 0.2 s of the 0.5 s clip are played before the pause. The 1 s spent paused would end it if
    // counted; the 0.4 s after UnPause bring the total to 0.6 s, past the end.
    world.RunFrames(2, 0.1);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    world.RunFrames(10, 0.1); // paused time does not count
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    world.RunFrames(4, 0.1);
    EXPECT_FALSE(source->IsPlaying());
    // Looping keeps playing; muting does not stop it; stopping does.
    source->SetLoop(true);
    source->SetMute(true);
    source->Play();
    // 2 s, four times the clip's length.
    world.RunFrames(20, 0.1);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // Disabling the object stops its sound.
    source->Play();
    source->GetGameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SilentAudio, StreamedClipTakesItsLengthFromTheFileAndADamagedOneIsRefused)
{
    // The music as the build renders it: 64 seconds of Ogg Vorbis.
    const fs::path music = fs::path(BALLPOUR_BINARY_DIR) / "generated" / "Sounds" / "bgm.ogg";
    // The build must have made the music before this test runs, otherwise the test stops here.
    ASSERT_TRUE(fs::exists(music)) << music;
    fs::copy_file(music, dir / "Sounds" / "music.ogg");
    auto clip = Engine::AudioClips::Get("Sounds/music");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->streamed);
    EXPECT_NEAR(clip->length, 64.0f, 0.01f);
    EXPECT_FALSE(Engine::AudioClips::Get("Sounds/half")->streamed);

    // Cut short and with its header overwritten.
    std::string bytes(4096, '\0');
    std::ifstream(music, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Offset 28 follows the first Ogg page's 27-byte header and one-entry segment table, where the
    // Vorbis identification packet starts. Seven bytes replace seven, so the page still begins
    // like Ogg but no longer holds a Vorbis header.
    bytes.replace(28, 7, "garbage");
    // The temporary stream closes at the end of the statement, so the file is complete when Get
    // reads it.
    std::ofstream(dir / "Sounds" / "broken.ogg", std::ios::binary) << bytes;
    Engine::Log::Capture capture;
    EXPECT_EQ(Engine::AudioClips::Get("Sounds/broken"), nullptr);
    bool logged = false;
    for (const auto& e : capture.Entries())
        logged = logged || e.message.find("Sounds/broken") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(SilentAudio, TheDeviceOpensAtTheFirstFrameShownAndEarlierClipsThenPlayThroughIt)
{
    Engine::Backend backend;
    Engine::BackendOptions options;
    options.headless = true; // the dummy audio driver: a device that plays into nothing
    options.width = 90;
    options.height = 160;
    ASSERT_TRUE(backend.Init(options));
    Engine::Resources::SetRoots({dir});
    EXPECT_FALSE(Engine::Audio::HasDevice()) << "the device waits for the first frame";
    auto clip = Engine::AudioClips::Get("Sounds/half"); // read while silent
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->chunk);
    {
        // This scope destroys the world and its source before the cache is cleared, the local clip
        // released and the backend shut down.
        Engine::World world;
        auto* source = Engine::SceneObject::Create("Sound")->AddComponent<Engine::AudioSource>();
        source->SetClip(clip);
        // A full frame is stepped, drawn and shown before the device is expected to be open.
        world.Step(1.0 / 60.0);
        backend.Render(world);
        backend.Present();
        ASSERT_TRUE(Engine::Audio::HasDevice());
        source->Play();
        EXPECT_TRUE(clip->chunk) << "the mixer read the clip when it was first played";
        EXPECT_TRUE(source->IsPlaying());
        source->Stop();
    }
    Engine::AudioClips::ClearCache();
    clip.reset();
    backend.Shutdown();
    Engine::Application::Reset();
}

TEST_F(SilentAudio, MissingClipIsLoggedOnceWithItsName)
{
    Engine::Log::Capture capture;
    EXPECT_EQ(Engine::AudioClips::Get("Sounds/none"), nullptr);
    // The second lookup fails again, yet must leave the count of log lines at one.
    EXPECT_EQ(Engine::AudioClips::Get("Sounds/none"), nullptr);
    int lines = 0;
    for (const auto& e : capture.Entries())
        lines += e.message.find("Sounds/none") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
    Engine::World world;
    auto* source = Engine::SceneObject::Create("Sound")->AddComponent<Engine::AudioSource>();
    source->Play(); // no clip: nothing happens
    EXPECT_FALSE(source->IsPlaying());
}

} // namespace
