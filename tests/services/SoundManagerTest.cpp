// The sound manager: its sources, the 50 ms repeat guard per type, the limit of three tracked
// effects and the release of pooled sources, the mutes, the button particle, and the music.
#include <gtest/gtest.h>

#include <algorithm>

#include "../ui/ScreenHarness.h"
#include "engine/backend/Audio.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "services/sound/SoundManager.h"
#include "ui/UIButtonParticle.h"
#include "ui/UIManager.h"

namespace ScreenTest {
namespace {

using Effect = SoundManager::SOUND_EFFECT_TYPE;
using Music = SoundManager::SOUND_BGM_TYPE;

// Starts the sound manager on a fresh harness and remembers its sources in their first order, so
// that a test can name a source by index after it has moved between the lists.
class SoundManagerTest : public ::testing::Test {
protected:
    // The harness is built before the body runs, because the manager needs its scene. With
    // withSounds false the clips cannot be found, which the silent fixture below uses.
    explicit SoundManagerTest(bool withSounds = true) : harness({}, withSounds)
    {
        sound = &SoundManager::Instance();
        sound->Init();
        for (SoundManager::AudioSourceData* data : sound->m_listSourceDatas)
            poolOrder.push_back(data);
    }

    // Sources not on the free list count as taken. A source released early is free again even
    // while it still sounds.
    std::size_t Taken() const { return poolOrder.size() - sound->m_listSourceDatas.size(); }
    // A pointer that is not from the pool gives the pool's size, 13, which matches no valid index.
    std::size_t Index(SoundManager::AudioSourceData* data) const
    {
        return static_cast<std::size_t>(std::find(poolOrder.begin(), poolOrder.end(), data) - poolOrder.begin());
    }

    ScreenHarness harness;
    SoundManager* sound = nullptr;
    std::vector<SoundManager::AudioSourceData*> poolOrder;
};

TEST_F(SoundManagerTest, InitMakesTheMusicSourceAndThirteenEffectSourcesAndLoadsEveryClip)
{
    Engine::SceneObject& host = sound->GetGameObject();
    EXPECT_EQ(host.GetName(), "SoundManager");
    EXPECT_TRUE(host.IsSurvivingSceneChange());
    ASSERT_NE(host.Find("BGM"), nullptr);
    EXPECT_TRUE(sound->m_sourceBGM->GetLoop());
    EXPECT_FALSE(sound->m_sourceBGM->GetMute());
    // Thirteen effect sources and the BGM object make the 14 children counted at the end.
    for (int i = 1; i <= 13; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Source %02d", i);
        EXPECT_NE(host.Find(name), nullptr) << name;
    }
    EXPECT_EQ(host.Find("Source 14"), nullptr);
    EXPECT_EQ(poolOrder.size(), 13u);

    ASSERT_EQ(sound->m_dicSoundDatas.size(), static_cast<std::size_t>(SoundManager::kEffectCount));
    for (const auto& [type, clip] : sound->m_dicSoundDatas) {
        ASSERT_NE(clip.m_audioClip, nullptr) << SoundManager::GetName(type);
        EXPECT_EQ(clip.m_audioClip->name, "Sounds/" + std::string(SoundManager::GetName(type)));
        EXPECT_GT(clip.GetLength(), 0.0f);
        EXPECT_FLOAT_EQ(clip.m_volume, 1.0f);
        // The last play time starts at zero, so a request in the first 50 ms would look like a
        // repeat. That is why the other tests let frames pass before they play an effect.
        EXPECT_EQ(sound->m_dicLastPlayTime.at(type), 0.0);
    }
    const auto& music = sound->m_dicBGMDatas.at(Music::bgm);
    ASSERT_NE(music.m_audioClip, nullptr);
    EXPECT_GE(music.GetLength(), 60.0f) << "the music is a loop of at least a minute";
    EXPECT_FLOAT_EQ(music.m_volume, 0.5f);

    sound->Init();
    EXPECT_EQ(host.GetChildCount(), 14u) << "a second Init makes nothing twice";
}

TEST(SoundRepeatTest, ARepeatOfOneEffectWithinFiftyMillisecondsOfRealTimeIsRefused)
{
    struct Case {
        const char* what;
        Effect first, second;
        int framesBetween; // 1/64 s each
        std::size_t taken;
    };
    // A frame is 15.625 ms, so 2, 3 and 4 frames are 31.25, 46.875 and 62.5 ms, which puts the 50
    // ms bound between the last two. The final case shows that the guard is kept per effect and
    // not for all sounds together.
    const Case cases[] = {
        {"the same effect 31 ms later", Effect::ball_down, Effect::ball_down, 2, 1},
        {"the same effect 47 ms later", Effect::ball_down, Effect::ball_down, 3, 1},
        {"the same effect 63 ms later", Effect::ball_down, Effect::ball_down, 4, 2},
        {"two effects in one frame", Effect::ball_down, Effect::ball_up, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own harness, or the play times and tracked sources of the case
        // before would change the count.
        ScreenHarness fresh;
        SoundManager& s = SoundManager::Instance();
        s.Init();
        // Real time is past the start so the first request is never refused.
        fresh.Frames(8);
        s.PlayEffectSound(c.first);
        fresh.Frames(c.framesBetween);
        s.PlayEffectSound(c.second);
        EXPECT_EQ(s.m_listPlayingCollisionSourceData.size(), c.taken);
    }
}

TEST_F(SoundManagerTest, AFourthEffectReleasesTheOldestWhichIsTakenAgainOnlyAfterTheOthers)
{
    harness.Frames(8);
    const Effect effects[] = {Effect::ball_down, Effect::ball_up, Effect::gem, Effect::button};
    // All four are requested in one frame; they are different effects, so the repeat guard refuses
    // none of them.
    for (Effect e : effects)
        sound->PlayEffectSound(e);
    ASSERT_EQ(sound->m_listPlayingCollisionSourceData.size(), 3u);
    // The first source has left the tracked list and the others have moved up, so the list stays
    // ordered from oldest to newest.
    EXPECT_EQ(Index(sound->m_listPlayingCollisionSourceData[0]), 1u);
    EXPECT_EQ(Index(sound->m_listPlayingCollisionSourceData[1]), 2u);
    EXPECT_EQ(Index(sound->m_listPlayingCollisionSourceData[2]), 3u) << "the new one plays on the next free source";
    EXPECT_EQ(sound->m_listPlayingCollisionSourceData[2]->type, Effect::button);
    // The released oldest waits at the back of the free list, labelled free, still sounding.
    SoundManager::AudioSourceData* oldest = poolOrder[0];
    // Being at the back, it is taken again only after the nine sources that have not been used
    // yet.
    EXPECT_EQ(sound->m_listSourceDatas.back(), oldest);
    EXPECT_EQ(oldest->audioSource->GetGameObject().GetName(), "source");
    // Its end-of-clip wait must be gone, or it would release the source a second time, perhaps
    // while it plays another effect.
    EXPECT_FALSE(oldest->endTask.IsValid());
    EXPECT_TRUE(oldest->audioSource->IsPlaying());
    EXPECT_EQ(poolOrder[3]->audioSource->GetGameObject().GetName(), "button");
}

TEST_F(SoundManagerTest, SourcesComeBackWhenTheirClipEndsButNotWhileGameTimeStands)
{
    harness.Frames(8);
    sound->PlayEffectSound(Effect::complete_bottle);
    const float length = sound->m_dicSoundDatas.at(Effect::complete_bottle).GetLength();
    ASSERT_EQ(Taken(), 1u);

    Engine::Time::SetTimeScale(0.0f);
    // Longer than the clip in real time, but with the time scale at zero no game time passes and
    // the source stays taken.
    harness.Seconds(length + 0.5);
    EXPECT_EQ(Taken(), 1u) << "the end-of-clip wait runs on game time";
    Engine::Time::SetTimeScale(1.0f);
    // None of the wait had run while time stood still, so the whole clip length has to pass again.
    harness.Seconds(length + 0.1);
    EXPECT_EQ(Taken(), 0u);
    EXPECT_TRUE(sound->m_listPlayingCollisionSourceData.empty());
    EXPECT_EQ(sound->m_listSourceDatas.back(), poolOrder[0]);
    EXPECT_EQ(poolOrder[0]->audioSource->GetGameObject().GetName(), "source");
}

TEST_F(SoundManagerTest, MutedEffectsTakeNothingAndLeaveNoTraceButTheButtonStillShowsItsParticle)
{
    harness.Frames(8);
    UIButtonParticle* particle = UIManager::Instance().m_btnParticle;
    ASSERT_NE(particle, nullptr);
    sound->SetMuteSFX(true);
    // The particle appears where the pointer is, so a known screen point is needed to work out the
    // expected world position.
    Engine::Input::InjectPointer({360.0f, 320.0f}, true);
    sound->PlayEffectSound(Effect::button);
    EXPECT_TRUE(particle->GetGameObject().IsActiveSelf());
    const Engine::Vector3 expected = Engine::View::Current().ScreenToWorld({360.0f, 320.0f});
    EXPECT_NEAR(particle->GetGameObject().GetTransform().GetPosition().x, expected.x, 1e-3f);
    EXPECT_NEAR(particle->GetGameObject().GetTransform().GetPosition().y, expected.y, 1e-3f);
    EXPECT_EQ(Taken(), 0u);
    EXPECT_EQ(sound->m_dicLastPlayTime.at(Effect::button), 0.0);

    sound->SetMuteSFX(false);
    // No frame passes between the two requests. If the muted one had stored its time, this one
    // would be refused as a repeat.
    sound->PlayEffectSound(Effect::button);
    EXPECT_EQ(Taken(), 1u) << "a muted request does not start the repeat guard";
}

class SilentSoundManagerTest : public SoundManagerTest {
protected:
    SilentSoundManagerTest() : SoundManagerTest(false) {}
};

TEST_F(SilentSoundManagerTest, AMissingClipLeavesAClipDataWithoutAClipAndPlaysNothing)
{
    // The entries are still there with a null clip, so looking up an effect works and playing it
    // has to check the clip.
    for (const auto& [type, clip] : sound->m_dicSoundDatas)
        EXPECT_EQ(clip.m_audioClip, nullptr);
    harness.Frames(8);
    sound->PlayEffectSound(Effect::ball_down);
    sound->PlayBGM(Music::bgm);
    harness.Seconds(1.0);
    EXPECT_EQ(Taken(), 0u);
    // The music is still recorded as current although there was nothing to play.
    EXPECT_EQ(sound->m_currentBGM, Music::bgm);
}

TEST_F(SoundManagerTest, TheMusicFadesOutAndInOnAChangeAndResumesWithoutAFadeWhenItIsCurrent)
{
    sound->PlayBGM(Music::bgm);
    EXPECT_EQ(sound->m_currentBGM, Music::bgm);
    EXPECT_TRUE(sound->m_taskChangeBGM.IsValid());
    // Early in the change the old volume is still going down. At 0.7 s both fades are over, the
    // task has ended and the volume is the music's own 0.5.
    harness.Seconds(0.2);
    EXPECT_LT(sound->m_sourceBGM->GetVolume(), 1.0f) << "fading out";
    harness.Seconds(0.5);
    EXPECT_FALSE(sound->m_taskChangeBGM.IsValid());
    EXPECT_FLOAT_EQ(sound->m_sourceBGM->GetVolume(), 0.5f);
    EXPECT_TRUE(sound->m_sourceBGM->IsPlaying());
    EXPECT_EQ(sound->m_sourceBGM->GetClip(), sound->m_dicBGMDatas.at(Music::bgm).m_audioClip);

    sound->PlayBGM(Music::bgm);
    EXPECT_FALSE(sound->m_taskChangeBGM.IsValid()) << "the current music changes nothing";
    EXPECT_TRUE(sound->m_sourceBGM->IsPlaying());

    // NONE stops the source but leaves the current music as it was. The next request for bgm
    // therefore counts as no change and starts it at once at 0.5, without a fade task.
    sound->PlayBGM(Music::NONE);
    EXPECT_FALSE(sound->m_sourceBGM->IsPlaying());
    EXPECT_EQ(sound->m_currentBGM, Music::bgm);
    sound->PlayBGM(Music::bgm);
    EXPECT_TRUE(sound->m_sourceBGM->IsPlaying());
    EXPECT_FALSE(sound->m_taskChangeBGM.IsValid());
    EXPECT_FLOAT_EQ(sound->m_sourceBGM->GetVolume(), 0.5f);

    sound->MuteBGM(true);
    EXPECT_TRUE(sound->m_sourceBGM->GetMute());
    EXPECT_TRUE(sound->m_sourceBGM->IsPlaying()) << "muted music keeps running";

    // The new volume is reached within 0.4 s, and muting does not keep the volume from changing.
    sound->ChangeBGMVolume(0.2f);
    harness.Seconds(0.4);
    EXPECT_FLOAT_EQ(sound->m_sourceBGM->GetVolume(), 0.2f);
}

TEST_F(SoundManagerTest, NoMusicWhileNoneIsCurrentOnlyStartsTheEmptySource)
{
    // With nothing current, a request for NONE is also no change: no fade task starts and the
    // source stays without a clip.
    sound->PlayBGM(Music::NONE);
    EXPECT_EQ(sound->m_currentBGM, Music::NONE);
    EXPECT_EQ(sound->m_sourceBGM->GetClip(), nullptr);
    EXPECT_FALSE(sound->m_taskChangeBGM.IsValid());
}

TEST(SoundNamesTest, EveryEffectNamesItsClip)
{
    // The order must follow the enumeration, as each value is used as an index. A new effect needs
    // its name here, or the loop would read past the end of the array.
    const char* names[] = {"ball_down", "ball_down_double", "ball_up", "bottle_appearance", "button", "complete_bottle",
                           "count_IQ", "exclamation", "gem", "gem_appeared", "question_ball", "result_nextBtn_appearance",
                           "result_ui_open", "result_under_animal", "result_up_human", "locked"};
    for (int i = 0; i < SoundManager::kEffectCount; ++i)
        EXPECT_EQ(SoundManager::GetName(static_cast<Effect>(i)), names[i]);
    EXPECT_EQ(SoundManager::GetName(Music::bgm), "bgm");
    // The first value past the end gives an empty name, not an out-of-range read.
    EXPECT_EQ(SoundManager::GetName(static_cast<Effect>(SoundManager::kEffectCount)), "");
    // Each effect also needs its description file in the source tree, found through a path set at
    // build time.
    for (const char* name : names)
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(BALLPOUR_SOURCE_DIR) / "assets/sounds" / (std::string(name) + ".json")))
            << name;
}

} // namespace
} // namespace ScreenTest
