#include "features/gameservice/ProgressBackup.h"

#include <cstdio>

#include "data/controller/ControllerSetting.h"
#include "data/save/Save.h"
#include "data/translate/TranslateManager.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "features/gameservice/GameServiceManager.h"
#include "ui/UIManager.h"
#include "ui/popup/UIPopupNotice.h"
#include "features/pause/UIPopupPause.h"

namespace ProgressBackup {
namespace {

constexpr const char* noticeTitle = "Normal99";

void Tell(const char* key) { UIPopupNotice::OpenOK(noticeTitle, key); }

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
    manager.Login({}, [then = std::move(then)] {
        if (GameServiceManager::Instance().IsLogin())
            then();
    });
}

void Confirm(std::vector<uint8_t> payload)
{
    UIPopupNotice* notice = UIManager::Instance().OpenPopup<UIPopupNotice>(0.9f, true, true);
    if (!notice)
        return;
    const TranslateManager& translate = TranslateManager::Instance();
    std::string text = translate.GetTranslateText("Backup_Confirm");
    if (const auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, DateText(GameServiceManager::Instance().GetSaveDataValid().dateTime));
    notice->SetData(false, translate.GetTranslateText(noticeTitle), text, [payload = std::move(payload)] {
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

} // namespace

void Backup()
{
    WithSignIn([] {
        GameServiceManager::Instance().SaveData(Controller::Setting::SaveCloudData(), [](bool success) {
            Tell(success ? "Backup_Done" : "Backup_Failed");
        });
    });
}

void Restore()
{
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
            if (!Save::IsCloudPayload(payload)) {
                Engine::Log::Error("Restore: the saved-game slot does not hold a progress payload; nothing replaced");
                Tell("Backup_Damaged");
                return;
            }
            Confirm(std::move(payload));
        });
    });
}

bool ApplyPayload(const std::vector<uint8_t>& payload)
{
    if (!Save::IsCloudPayload(payload) || !Controller::Setting::LoadCloudData(payload))
        return false;
    Save::SaveData();
    return true;
}

bool ExportToFile(const std::filesystem::path& file, std::string& error)
{
    const std::vector<uint8_t> payload = Save::GetCloudSaveData();
    return Engine::AtomicFile::Write(file, std::string(payload.begin(), payload.end()), error);
}

bool ImportFromFile(const std::filesystem::path& file, std::string& error)
{
    const auto text = Engine::AtomicFile::Read(file);
    if (!text) {
        error = "cannot read " + file.string() + "; nothing replaced";
        return false;
    }
    const std::vector<uint8_t> payload(text->begin(), text->end());
    if (!Save::IsCloudPayload(payload)) {
        error = file.string() + " is not a progress backup of this game (damaged or of another kind); nothing replaced";
        return false;
    }
    Save::LoadCloud(payload);
    Save::SaveData();
    return true;
}

} // namespace ProgressBackup
