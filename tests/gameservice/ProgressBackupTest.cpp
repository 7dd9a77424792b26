// The pause popup's backup and restore through the saved-game slot: a round trip from one
// preference folder to another (the service's account travelling to a new device), a slot that
// holds no payload or none yet, and the buttons in four languages. Where the player keeps files
// (the web page), the backup is a file offered to them and the restore a file they pick; the
// popup's full-screen switch is there only where the platform has one.
#include "ServiceFlowFixture.h"
#include "data/save/Save.h"
#include "engine/platform/Device.h"
#include "engine/render/Image.h"
#include <functional>
#include "engine/render/Text.h"
#include "features/gameservice/local/ServiceStore.h"
#include "data/runtime/DataLevel.h"
#include "ui/UIManager.h"
#include "features/pause/UIPopupPause.h"

namespace {

namespace fs = std::filesystem;
using Lang = TranslateManager::LANGUAGE_TYPE;

class ProgressBackup : public ServiceFlow {
protected:
    void OpenPause()
    {
        ASSERT_NE(UIManager::Instance().OpenPopup<UIPopupPause>(0.9f, true, true), nullptr);
        harness->Seconds(1);
    }
    // The notice's text, or empty when no notice is open.
    std::string Notice() const
    {
        Engine::SceneObject* text = harness->Find("m_textContents");
        return text ? text->GetComponent<Engine::Text>()->GetText() : std::string();
    }
    static std::string Text(const char* key) { return TranslateManager::Instance().GetTranslateText(key); }
    // Taps the button, signs in on the card when it comes, and waits for the service.
    void TapSigningIn(const char* button)
    {
        ASSERT_TRUE(harness->Tap(button));
        harness->Frames(2);
        if (OpenPanel() == LocalGameService::Panel::SIGN_IN) {
            ASSERT_TRUE(harness->Tap("m_btnSignIn"));
        }
        harness->Seconds(2);
    }
    static void SetProgress(int gems, int clearedLevels)
    {
        Save::UserData::userSave.gem = gems;
        for (int level = 1; level <= clearedLevels; ++level)
            Data::Level::GetLevelData(level)->saveData->state = LOCK_STATE::COMPLETE;
        Save::SaveData();
    }
    static int Gems() { return Save::UserData::userSave.gem; }
    // Puts `bytes` in device a's saved-game slot, restores from it on a new launch, and expects the
    // restore refused with nothing replaced (12 gems, level 2 cleared, as SetProgress(12, 2) left).
    void ExpectRestoreRefused(const std::vector<uint8_t>& bytes)
    {
        LocalGameService::Service::Get().WaitIdle();
        auto data = LocalGameService::Store::Load(Prefs("a") / "gameservice");
        ASSERT_EQ(data.savedGames.count("saveFile"), 1u);
        data.savedGames["saveFile"].front().data = bytes;
        ASSERT_TRUE(LocalGameService::Store::Write(Prefs("a") / "gameservice", data));
        Launch("a");
        EXPECT_EQ(Gems(), 12);
        OpenPause();
        TapSigningIn("m_btnRestore");
        EXPECT_EQ(Notice(), Text("Backup_Damaged"));
        EXPECT_EQ(Gems(), 12);
        EXPECT_EQ(Data::Level::GetLevelData(2)->saveData->state, LOCK_STATE::COMPLETE);
        ASSERT_TRUE(harness->Tap("m_btnOK"));
        harness->Seconds(1);
    }
    // Backs the progress up from the pause popup, then carries the service's account from the
    // folder `from` to the folder `to` (a second device).
    void BackUpAndCarry(const std::string& from, const std::string& to)
    {
        OpenPause();
        TapSigningIn("m_btnBackup");
        ASSERT_TRUE(harness->Tap("m_btnOK"));
        harness->Seconds(1);
        fs::create_directories(Prefs(to) / "gameservice");
        fs::copy(Prefs(from) / "gameservice", Prefs(to) / "gameservice", fs::copy_options::recursive);
    }
};

TEST_F(ProgressBackup, ABackupRestoresOnAnotherDeviceAfterConfirmationWithItsDate)
{
    Launch("a");
    SetProgress(77, 5);
    OpenPause();
    TapSigningIn("m_btnBackup");
    EXPECT_EQ(Notice(), Text("Backup_Done"));
    Shot("backup-done-en");
    ASSERT_TRUE(harness->Tap("m_btnOK"));
    harness->Seconds(1);

    // The account travels: the service's folder of the first device on a second one.
    fs::create_directories(Prefs("b") / "gameservice");
    fs::copy(Prefs("a") / "gameservice", Prefs("b") / "gameservice", fs::copy_options::recursive);
    Launch("b");
    EXPECT_EQ(Gems(), 0);
    OpenPause();
    TapSigningIn("m_btnRestore");
    const std::string confirm = Notice();
    EXPECT_NE(confirm.find(Util::Date::Format(GameServiceManager::Instance().GetSaveDataValid().dateTime).substr(0, 10)),
              std::string::npos)
        << "the backup's date: " << confirm;
    EXPECT_EQ(Gems(), 0) << "nothing replaced before Yes";
    Shot("restore-confirm-en");
    ASSERT_TRUE(harness->Tap("m_btnYes"));
    harness->Seconds(1);
    EXPECT_EQ(Notice(), Text("Backup_Restored"));
    EXPECT_EQ(Gems(), 77);
    EXPECT_EQ(Data::Level::GetLevelData(5)->saveData->state, LOCK_STATE::COMPLETE) << "the runtime records follow";
    ASSERT_TRUE(harness->Tap("m_btnOK"));
    harness->Seconds(3);
    EXPECT_TRUE(harness->IsActive("SceneTitle"));
    // Written at once: a third start on the same folder has it.
    Launch("b");
    EXPECT_EQ(Gems(), 77);
}

TEST_F(ProgressBackup, ASlotWithoutAPayloadOrWithNoneYetReplacesNothingAndSaysSo)
{
    Launch("a");
    SetProgress(12, 2);
    OpenPause();
    TapSigningIn("m_btnRestore");
    EXPECT_EQ(Notice(), Text("Backup_NoBackup"));
    ASSERT_TRUE(harness->Tap("m_btnOK"));
    harness->Seconds(1);

    // Bytes that are not a progress payload in the slot.
    for (const std::string& bytes : {std::string("not a payload at all"), std::string("\x00\x01\x00\x00\x00\xff\xff\xff\xff", 9)}) {
        SCOPED_TRACE(bytes.size());
        ExpectRestoreRefused(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
}

TEST_F(ProgressBackup, ARestoreEndsTheGameInProgressAndRunsTheStartUpChecksInTheSameSave)
{
    // Device a: 5 levels cleared, 77 gems and 30 pending, backed up.
    Launch("a");
    Save::UserData::userSave.prevGem = 30;
    SetProgress(77, 5);
    BackUpAndCarry("a", "b");

    // Device b: a game of level 3 in progress.
    Launch("b");
    Save::Ingame::saveIngame.m_isPlaying = true;
    Save::Ingame::saveIngame.m_level = 3;
    Save::SaveData();
    OpenPause();
    TapSigningIn("m_btnRestore");
    ASSERT_TRUE(harness->Tap("m_btnYes"));
    harness->Seconds(1);
    ASSERT_EQ(Notice(), Text("Backup_Restored"));
    EXPECT_FALSE(Save::Ingame::saveIngame.m_isPlaying);
    EXPECT_EQ(Gems(), 107) << "the pending gems reach the balance as at a start";
    EXPECT_EQ(Save::UserData::userSave.prevGem, 0);
    // Already on disk, before the notice is closed: a start now (the window closed on the notice)
    // has the restored profile and no game to resume.
    Launch("b");
    EXPECT_FALSE(Save::Ingame::saveIngame.m_isPlaying);
    EXPECT_EQ(Gems(), 107);
    EXPECT_EQ(Data::Level::GetLevelData(5)->saveData->state, LOCK_STATE::COMPLETE);
}

TEST_F(ProgressBackup, ASlotPayloadWithAValueOutOfRangeRestoresNothing)
{
    Launch("a");
    SetProgress(12, 2);
    BackUpAndCarry("a", "copy");
    // The slot's payload made by a profile with a level record that is no level.
    const auto spoil = [](std::function<void()> change) {
        const auto levels = Save::Level::saveLevels;
        const auto profile = Save::UserData::userSave;
        change();
        const auto payload = Save::GetCloudSaveData();
        Save::Level::saveLevels = levels;
        Save::UserData::userSave = profile;
        return payload;
    };
    const std::vector<uint8_t> payloads[] = {
        spoil([] { Save::Level::saveLevels[1].level = -2147482459; }),
        spoil([] { Save::UserData::userSave.gem = -100; }),
        spoil([] { Save::UserData::userSave.clearLevel = 40; }),
    };
    for (const auto& payload : payloads)
        ExpectRestoreRefused(payload);
}

TEST_F(ProgressBackup, AFailingServiceSaysTheBackupFailed)
{
    Launch("a");
    OpenPause();
    TapSigningIn("m_btnBackup");
    ASSERT_TRUE(harness->Tap("m_btnOK"));
    harness->Seconds(1);
    Configure({0.3, false, true});
    ASSERT_TRUE(harness->Tap("m_btnBackup"));
    harness->Seconds(2);
    EXPECT_EQ(Notice(), Text("Backup_Failed"));
    ASSERT_TRUE(harness->Tap("m_btnOK"));
    harness->Seconds(1);
    ASSERT_TRUE(harness->Tap("m_btnRestore"));
    harness->Seconds(2);
    EXPECT_EQ(Notice(), Text("Backup_ReadFailed"));
}

TEST_F(ProgressBackup, ThePausePopupShowsBothButtonsInEveryScript)
{
    const struct {
        Lang language;
        const char* name;
    } languages[] = {{Lang::EN, "en"}, {Lang::KO, "ko"}, {Lang::AR, "ar"}, {Lang::TH, "th"}, {Lang::DE, "de"}};
    for (const auto& language : languages) {
        SCOPED_TRACE(language.name);
        Launch("a", language.language);
        OpenPause();
        for (const char* button : {"m_btnBackup", "m_btnRestore"})
            EXPECT_TRUE(harness->IsActive(button)) << button;
        EXPECT_EQ(harness->Find("m_textBackup")->GetComponent<Engine::Text>()->GetText(), Text("Backup_Backup"));
        EXPECT_EQ(harness->Find("m_textRestore")->GetComponent<Engine::Text>()->GetText(), Text("Backup_Restore"));
        Shot(std::string("pause-") + language.name);
    }
}

// Files the player keeps (the web page's download and file picker), played by the test.
struct PlayerFilesStandIn {
    std::string offeredName;
    std::vector<uint8_t> offered;
    std::vector<uint8_t> toPick;
    int picks = 0;
    PlayerFilesStandIn()
    {
        Engine::PlayerFiles::SetHandler({[this](const std::string& name, const std::vector<uint8_t>& bytes) {
                                             offeredName = name;
                                             offered = bytes;
                                             return true;
                                         },
                                         [this](Engine::PlayerFiles::Picked picked) {
                                             ++picks;
                                             picked(toPick, 1.7e12); // 2023-11-14
                                             return true;
                                         }});
    }
    ~PlayerFilesStandIn() { Engine::PlayerFiles::SetHandler({}); }
};

TEST_F(ProgressBackup, WherePlayersKeepFilesTheBackupIsAFileAndTheRestoreAPickedOne)
{
    PlayerFilesStandIn files;
    Launch("a");
    SetProgress(55, 3);
    OpenPause();
    ASSERT_TRUE(harness->Tap("m_btnBackup"));
    harness->Seconds(1);
    EXPECT_FALSE(OpenPanel().has_value()) << "no sign-in for a file";
    EXPECT_EQ(Notice(), Text("Backup_FileDone"));
    EXPECT_FALSE(files.offeredName.empty());
    ASSERT_TRUE(Save::IsCloudPayload(files.offered)) << "the --export-progress payload";
    ASSERT_TRUE(harness->Tap("m_btnOK"));
    harness->Seconds(1);

    // A fresh device: a damaged file replaces nothing, the backup's file does after Yes.
    Launch("b");
    OpenPause();
    files.toPick = {'n', 'o', 't', ' ', 'a', ' ', 'b', 'a', 'c', 'k', 'u', 'p'};
    ASSERT_TRUE(harness->Tap("m_btnRestore"));
    harness->Seconds(1);
    EXPECT_EQ(Notice(), Text("Backup_Damaged"));
    EXPECT_EQ(Gems(), 0);
    ASSERT_TRUE(harness->Tap("m_btnOK"));
    harness->Seconds(1);
    files.toPick = files.offered;
    ASSERT_TRUE(harness->Tap("m_btnRestore"));
    harness->Seconds(1);
    EXPECT_EQ(files.picks, 2);
    EXPECT_NE(Notice().find("2023-11-1"), std::string::npos) << "the file's date: " << Notice();
    EXPECT_EQ(Gems(), 0) << "nothing replaced before Yes";
    ASSERT_TRUE(harness->Tap("m_btnYes"));
    harness->Seconds(1);
    EXPECT_EQ(Notice(), Text("Backup_Restored"));
    EXPECT_EQ(Gems(), 55);
    EXPECT_EQ(Data::Level::GetLevelData(3)->saveData->state, LOCK_STATE::COMPLETE);
}

TEST_F(ProgressBackup, TheFullScreenSwitchIsThereOnlyWhereThePlatformHasOne)
{
    Launch("a");
    OpenPause();
    EXPECT_FALSE(harness->IsActive("m_btnFullscreen"));

    bool on = false;
    int switched = 0;
    Engine::Fullscreen::SetHandler({[] { return true; }, [&on] { return on; }, [&](bool value) {
                                        on = value;
                                        ++switched;
                                    }});
    UIManager::Instance().CloseAllPopup();
    harness->Seconds(1);
    OpenPause();
    EXPECT_TRUE(harness->IsActive("m_btnFullscreen"));
    EXPECT_EQ(harness->Find("m_imgFullscreen")->GetComponent<Engine::Image>()->GetSpriteName(), "ui/fullscreen_enter");
    ASSERT_TRUE(harness->Tap("m_btnFullscreen"));
    harness->Frames(2);
    EXPECT_TRUE(on);
    EXPECT_EQ(harness->Find("m_imgFullscreen")->GetComponent<Engine::Image>()->GetSpriteName(), "ui/fullscreen_leave");
    ASSERT_TRUE(harness->Tap("m_btnFullscreen"));
    harness->Frames(2);
    EXPECT_FALSE(on);
    EXPECT_EQ(switched, 2);
    Shot("pause-fullscreen-en");
    Engine::Fullscreen::SetHandler({});
}

} // namespace
