#include "features/gameservice/ProgressBackup.h"

#include <chrono>
#include <cstdio>
#include <functional>

#include "data/controller/ControllerSetting.h"
#include "data/save/Save.h"
#include "data/translate/TranslateManager.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Device.h"
#include "engine/platform/WallClock.h"
#include "game/level/ControllerIngame.h"
#include "features/gameservice/GameServiceManager.h"
#include "features/gameservice/ProgressImport.h"
#include "ui/UIManager.h"
#include "ui/popup/UIPopupNotice.h"
#include "util/DateTime.h"
#include "features/pause/UIPopupPause.h"

namespace ProgressBackup {
namespace {

constexpr const char* noticeTitle = "Normal99";

void Tell(const char* key) { UIPopupNotice::OpenOK(noticeTitle, key); }

// Numbers are padded with zeros, so month 3 becomes "03" and hour 9 becomes "09". A four-digit
// year gives 16 characters, well within the buffer, and snprintf cuts off anything longer.
std::string DateText(const Util::DateTime& date)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", date.Year(), date.Month(), date.Day(), date.Hour(),
                  date.Minute());
    return text;
}

// Runs `then` once signed in with the slot open: at once, or after a sign-in that succeeded.
void WithSignIn(std::function<void()> then)
{
    GameServiceManager& manager = GameServiceManager::Instance();
    if (manager.IsLogin()) {
        then();
        return;
    }
    // The completion callback is used because it comes after the slot has opened. It also runs
    // after a failed sign-in, hence the IsLogin check.
    manager.Login({}, [then = std::move(then)] {
        if (GameServiceManager::Instance().IsLogin())
            then();
    });
}

// A file's date (milliseconds since 1970) in the device's time zone, written like the slot's.
std::string DateText(double modifiedMs)
{
    const std::chrono::duration<double, std::milli> since{modifiedMs};
    return DateText(Util::DateTime::FromInstant(
        Engine::WallClock::TimePoint{std::chrono::duration_cast<Engine::WallClock::TimePoint::duration>(since)}));
}

void Confirm(std::vector<uint8_t> payload, const std::string& date)
{
    UIPopupNotice* notice = UIManager::Instance().OpenPopup<UIPopupNotice>(0.9f, true, true);
    if (!notice)
        return;
    const TranslateManager& translate = TranslateManager::Instance();
    notice->SetData(false, translate.GetTranslateText(noticeTitle), translate.GetTranslateText("Backup_Confirm", date), [payload = std::move(payload)] {
        if (!ApplyPayload(payload)) {
            Tell("Backup_Damaged");
            return;
        }
        UIPopupNotice* done = UIManager::Instance().OpenPopup<UIPopupNotice>(0.9f, true, true);
        // The restored profile starts from the title: the game on screen was the old one's.
        if (!done) {
            UIPopupPause::LeaveForTitle();
            return;
        }
        const TranslateManager& t = TranslateManager::Instance();
        done->SetData(true, t.GetTranslateText(noticeTitle), t.GetTranslateText("Backup_Restored"), {}, {}, UIPopupPause::LeaveForTitle,
                      UIPopupPause::LeaveForTitle);
    });
}

// Where the player keeps their own files (the web page), the backup is a file they download and
// the restore a file they pick, so that clearing the site's data does not lose both.
void BackupToPlayerFile()
{
    const std::vector<uint8_t> payload = Save::GetCloudSaveData();
    Tell(Engine::PlayerFiles::Offer("ballpour-progress.bin", payload) ? "Backup_FileDone" : "Backup_Failed");
}

void RestoreFromPlayerFile()
{
    const bool asked = Engine::PlayerFiles::Pick([](std::vector<uint8_t> payload, double modifiedMs) {
        if (payload.empty() || !Save::IsCloudPayload(payload)) {
            Engine::Log::Error("Restore: the picked file is not a progress backup; nothing replaced");
            Tell("Backup_Damaged");
            return;
        }
        Confirm(std::move(payload), DateText(modifiedMs));
    });
    if (!asked)
        Tell("Backup_ReadFailed");
}

} // namespace

void Backup()
{
    if (Engine::PlayerFiles::Available()) {
        BackupToPlayerFile();
        return;
    }
    WithSignIn([] {
        GameServiceManager::Instance().SaveData(Controller::Setting::SaveCloudData(), [](bool success) {
            Tell(success ? "Backup_Done" : "Backup_Failed");
        });
    });
}

void Restore()
{
    if (Engine::PlayerFiles::Available()) {
        RestoreFromPlayerFile();
        return;
    }
    WithSignIn([] {
        GameServiceManager::Instance().LoadData([](bool success, std::vector<uint8_t> payload) {
            if (!success) {
                Tell("Backup_ReadFailed");
                return;
            }
            if (payload.empty()) {
                Tell("Backup_NoBackup");
                return;
            }
            if (const Save::CloudCheck check = Save::CheckCloudPayload(payload); !check.valid) {
                Engine::Log::Error("Restore: the saved-game slot does not hold a progress payload of this game (" +
                                   check.reason + "); nothing replaced");
                Tell("Backup_Damaged");
                return;
            }
            Confirm(std::move(payload), DateText(GameServiceManager::Instance().GetSaveDataValid().dateTime));
        });
    });
}

namespace {

// Replaces the progress by a checked payload, ends the game in progress of the replaced profile,
// runs the start-up checks on the new one and writes it all in one save.
bool ReplaceProgress(const std::vector<uint8_t>& payload)
{
    if (!Controller::Setting::LoadCloudData(payload))
        return false;
    // The board in play belonged to the replaced profile. The game scene may still show it under
    // the notice, so the record is ended, not emptied; the title comes next.
    Controller::Ingame::DeleteData(false);
    if (progressReplaced)
        progressReplaced();
    Save::SaveData();
    return true;
}

} // namespace


bool HasProgress()
{
    const SaveUserData& profile = Save::UserData::userSave;
    return Save::CountClearedLevels() > 0 || profile.clearLevel > 0 || profile.gem > 0 || profile.prevGem > 0;
}

bool ApplyPayload(const std::vector<uint8_t>& payload)
{
    if (const Save::CloudCheck check = Save::CheckCloudPayload(payload); !check.valid) {
        Engine::Log::Error("Restore: the saved-game slot's payload is refused (" + check.reason + "); nothing replaced");
        return false;
    }
    return ReplaceProgress(payload);
}

bool ExportToFile(const std::filesystem::path& file, std::string& error)
{
    if (!HasProgress()) {
        error = "there is no progress to write (no cleared level and no gems); nothing written";
        return false;
    }
    const std::vector<uint8_t> payload = Save::GetCloudSaveData();
    return Engine::AtomicFile::Write(file, std::string(payload.begin(), payload.end()), error);
}

bool ImportFromFile(const std::filesystem::path& file, std::string& error, bool force)
{
    const auto payload = ReadImport(file, force, error);
    if (!payload)
        return false;
    // No game scene runs here: the record of the game in progress is emptied.
    Save::Ingame::saveIngame = SaveIngame{};
    if (!ReplaceProgress(*payload)) {
        error = file.string() + " could not be applied; nothing replaced";
        return false;
    }
    return true;
}

} // namespace ProgressBackup
