// Every slot of UILinks, Controller::Links, SoundLinks and the platform choices (AdsPlatform,
// AnalyticsPlatform, GameServicePlatform) has its owner once start-up has run. The slots are
// read from the headers themselves, so a slot added there fails here until it is listed below
// and filled at start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <unistd.h>

#include "../ui/ScreenHarness.h"
#include "data/controller/ControllerLinks.h"
#include "startup/StartUpSteps.h"
#include "engine/platform/PreferenceStore.h"
#include "device/NativeManager.h"
#include "features/gameservice/GameServicePlatform.h"
#include "features/gameservice/ProgressBackup.h"
#include "services/ads/AdsPlatform.h"
#include "services/analytics/AnalyticsPlatform.h"
#include "services/sound/SoundLinks.h"
#include "ui/UILinks.h"

namespace {

namespace fs = std::filesystem;

// Each slot by its qualified name: whether it is filled.
const std::map<std::string, std::function<bool()>>& Slots()
{
    namespace U = UILinks;
    namespace C = Controller::Links;
    // Built once, on first use, but each lambda reads its slot only when called, so the map may
    // exist before start-up and still report the state after it. Each key must equal the scope and
    // name that DeclaredSlots joins with "::", as the two are matched as plain strings. Function
    // slots are tested through their bool conversion, event slots as pointers against null.
    static const std::map<std::string, std::function<bool()>> slots = {
        {"UILinks::isRewardReady", [] { return bool(U::isRewardReady); }},
        {"UILinks::showReward", [] { return bool(U::showReward); }},
        {"UILinks::rewardAdsAnalytics", [] { return bool(U::rewardAdsAnalytics); }},
        {"UILinks::m_eventChangeSkinAlert", [] { return U::m_eventChangeSkinAlert != nullptr; }},
        {"UILinks::m_eventChangeDailyMission", [] { return U::m_eventChangeDailyMission != nullptr; }},
        {"UILinks::openPopupShop", [] { return bool(U::openPopupShop); }},
        {"UILinks::openPopupSkin", [] { return bool(U::openPopupSkin); }},
        {"UILinks::openPopupLevelList", [] { return bool(U::openPopupLevelList); }},
        {"UILinks::openPopupDailyMission", [] { return bool(U::openPopupDailyMission); }},
        {"UILinks::openPopupClear", [] { return bool(U::openPopupClear); }},
        {"UILinks::openPopupPass", [] { return bool(U::openPopupPass); }},
        {"UILinks::openPopupDailyFree", [] { return bool(U::openPopupDailyFree); }},
        {"UILinks::openPopupPause", [] { return bool(U::openPopupPause); }},
        {"UILinks::setSceneTitle", [] { return bool(U::setSceneTitle); }},
        {"UILinks::showLeaderboard", [] { return bool(U::showLeaderboard); }},
        {"UILinks::showNextNewSkin", [] { return bool(U::showNextNewSkin); }},
        {"UILinks::isPassAlert", [] { return bool(U::isPassAlert); }},
        {"UILinks::isDailyFreeAlert", [] { return bool(U::isDailyFreeAlert); }},
        {"UILinks::m_eventChangePass", [] { return U::m_eventChangePass != nullptr; }},
        {"UILinks::m_eventChangeDailyFree", [] { return U::m_eventChangeDailyFree != nullptr; }},
        {"Controller::Links::addMissionCount", [] { return bool(C::addMissionCount); }},
        {"Controller::Links::setNewDateMissions", [] { return bool(C::setNewDateMissions); }},
        {"Controller::Links::setNewDateDailyFree", [] { return bool(C::setNewDateDailyFree); }},
        {"Controller::Links::muteBGM", [] { return bool(C::muteBGM); }},
        {"Controller::Links::muteEffect", [] { return bool(C::muteEffect); }},
        {"Controller::Links::useItemAnalytics", [] { return bool(C::useItemAnalytics); }},
        {"Controller::Links::realtimeSinceStartup", [] { return bool(C::realtimeSinceStartup); }},
        {"Controller::Links::unlockSkins", [] { return bool(C::unlockSkins); }},
        {"Controller::Links::checkPassAlert", [] { return bool(C::checkPassAlert); }},
        {"Controller::Links::achieveGameservice", [] { return bool(C::achieveGameservice); }},
        {"Controller::Links::levelClearAnalytics", [] { return bool(C::levelClearAnalytics); }},
        {"Controller::Links::reportLeaderboard", [] { return bool(C::reportLeaderboard); }},
        {"Controller::Links::clickShopItemAnalytics", [] { return bool(C::clickShopItemAnalytics); }},
        {"Controller::Links::purchaseShopItemAnalytics", [] { return bool(C::purchaseShopItemAnalytics); }},
        {"Controller::Links::clearLevelRewardAnalytics", [] { return bool(C::clearLevelRewardAnalytics); }},
        {"Controller::Links::missionCompleteAnalytics", [] { return bool(C::missionCompleteAnalytics); }},
        {"Controller::Links::missionGetRewardAnalytics", [] { return bool(C::missionGetRewardAnalytics); }},
        {"SoundLinks::showButtonParticle", [] { return bool(SoundLinks::showButtonParticle); }},
        {"AdsPlatform::createAdsManager", [] { return bool(AdsPlatform::createAdsManager); }},
        {"AnalyticsPlatform::createBackends", [] { return bool(AnalyticsPlatform::createBackends); }},
        {"GameServicePlatform::createGameService", [] { return bool(GameServicePlatform::createGameService); }},
        {"ProgressBackup::progressReplaced", [] { return bool(ProgressBackup::progressReplaced); }},
    };
    return slots;
}

// Slots whose owners are not built yet (none now); a slot listed here that is filled already
// fails too, so the list stays true.
const std::set<std::string>& OwnedByAnotherFeature()
{
    // A name put here turns the expectation for that slot round: the test then demands that it is
    // empty after start-up. The name must also stay in Slots(), or the last loop of the test
    // fails.
    static const std::set<std::string> slots = {};
    return slots;
}

// The slots a header declares: `inline std::function<...> name;` and `inline Engine::Event* name`.
std::vector<std::string> DeclaredSlots(const char* header, const std::string& scope)
{
    // The header is read as text from the source tree while the test runs, so that tree has to be
    // present at the configured path.
    std::ifstream in(fs::path(BALLPOUR_SOURCE_DIR) / header);
    std::stringstream text;
    text << in.rdbuf();
    // A header that cannot be opened reads as empty text and would yield no slots; this check
    // names the path instead of leaving only a wrong total.
    EXPECT_FALSE(text.str().empty()) << header;
    // Matching goes line by line from the first column, so a slot is found only if its whole
    // declaration stands unindented on one line, with no initialiser other than nullptr. For
    // example, "inline std::function<void()> ping;" captures "ping", which becomes "X::ping" under
    // scope X. A declaration in another form goes unseen here, and its entry in Slots() then makes
    // the totals differ.
    static const std::regex slot(R"(^inline\s+(?:std::function<.*>|Engine::Event\s*\*)\s*(\w+)\s*(?:=\s*nullptr\s*)?;)");
    std::vector<std::string> names;
    std::string line;
    while (std::getline(text, line)) {
        std::smatch match;
        if (std::regex_search(line, match, slot))
            names.push_back(scope + "::" + match[1].str());
    }
    return names;
}

// Runs the real start-up steps on an empty preference folder, then compares three things: the
// slots declared in the headers, the slots listed above, and whether each one is filled.
TEST(SeamsTest, EverySlotIsFilledOnceStartUpHasRun)
{
    // The process id in the folder name keeps test programs running at the same time out of each
    // other's preferences.
    const fs::path dir = fs::temp_directory_path() / ("ballpour-seams-" + std::to_string(getpid()));
    // With an error code passed in, remove_all reports a failure there instead of throwing; a
    // folder that does not exist is no error to it.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    // A failed assertion leaves the test at once, so start-up never runs on a store that did not
    // open.
    ASSERT_EQ(Engine::PreferenceStore::Instance().Open(dir), Engine::PreferenceStore::OpenResult::OK);
    NativeManager::SetDevelopment(false);
    {
        // The inner block ends the harness's life before the store is closed and its folder
        // removed below.
        ScreenTest::ScreenHarness harness;
        // The steps fill the slots, so this has to come before any lambda from Slots() is called.
        // A result other than 0 is reported, but the slot checks still run and show which ones
        // stayed empty.
        EXPECT_EQ(StartUp::RunSteps(StartUp::GetSteps()), 0);

        // Each header that owns slots, with the scope of its slots.
        const std::pair<const char*, const char*> owners[] = {
            {"src/ui/UILinks.h", "UILinks"},
            {"src/data/controller/ControllerLinks.h", "Controller::Links"},
            {"src/services/sound/SoundLinks.h", "SoundLinks"},
            {"src/services/ads/AdsPlatform.h", "AdsPlatform"},
            {"src/services/analytics/AnalyticsPlatform.h", "AnalyticsPlatform"},
            {"src/features/gameservice/GameServicePlatform.h", "GameServicePlatform"},
            {"src/features/gameservice/ProgressBackup.h", "ProgressBackup"},
        };
        // Gathers the slots of all the headers first, so that their total can be compared with the
        // list in one go.
        std::vector<std::string> declared;
        for (const auto& [header, scope] : owners) {
            const auto slots = DeclaredSlots(header, scope);
            declared.insert(declared.end(), slots.begin(), slots.end());
        }
        // The loop below finds declared slots that are not listed; the total covers the other
        // direction. If a slot is deleted from its header but kept in Slots(), each remaining name
        // is still found, yet the declared total is one short.
        EXPECT_EQ(declared.size(), Slots().size()) << "every declared slot is listed, and only those";
        for (const std::string& name : declared) {
            const auto it = Slots().find(name);
            if (it == Slots().end()) {
                ADD_FAILURE() << name << " is new: list it here and fill it at start-up";
                // An unlisted slot has no lambda to call, so the loop moves on and still checks
                // the remaining names.
                continue;
            }
            const bool elsewhere = OwnedByAnotherFeature().count(name) != 0;
            // For a slot not in the exception set, elsewhere is false and the slot must be filled;
            // for one in the set it must be empty. The message follows the same choice, so it
            // tells which list or step needs the change.
            EXPECT_EQ(it->second(), !elsewhere)
                << name << (elsewhere ? " is filled now: take it off the other features' list" : " is empty after start-up");
        }
        // Catches an exception whose slot was renamed or removed, which the loop over declared
        // names would pass over silently.
        for (const std::string& name : OwnedByAnotherFeature())
            EXPECT_TRUE(Slots().count(name)) << name << " is no slot";
    }
    // The store is closed first, as it was opened on the folder that is deleted next.
    Engine::PreferenceStore::Instance().Close();
    fs::remove_all(dir, ignored);
}

} // namespace
