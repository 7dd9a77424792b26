// The Symbols setting through real taps on the pause popup: switched on in one run of the program,
// it is still on in the next. It is stored under its own key; the older setting record keeps
// exactly its members.
#include "GameScriptFixture.h"

namespace {

const std::string kFirstSymbol =
    "BottleItem0/m_transRoot/m_transRootBall/BallItem/m_spriteRendererBall/m_spriteRendererSymbol";

nlohmann::ordered_json StoredRecord(const fs::path& prefs, const char* key)
{
    const auto store = nlohmann::json::parse(ReadAll(prefs), nullptr, false);
    if (!store.is_object() || !store.contains(key) || !store[key].is_string())
        return nullptr;
    return nlohmann::ordered_json::parse(store[key].get<std::string>(), nullptr, false);
}

TEST_F(GameScript, SymbolsSwitchedOnInThePauseMenuSurviveARestart)
{
    const int first = Run(kToGame +
                          "expect " + kFirstSymbol + " active false\n"
                          "tap m_btnPause\nwait 0.6\n"
                          "expect UIPopupPause/Card/m_btnSymbol/m_imgSymbol sprite ui/symbol_off\n"
                          "tap m_btnSymbol\nwait 0.2\n"
                          "expect UIPopupPause/Card/m_btnSymbol/m_imgSymbol sprite ui/symbol_on\n"
                          "tap m_btnContinue\nwait 0.6\n"
                          "expect " + kFirstSymbol + " active true\n"
                          "quit\n");
    ASSERT_EQ(first, 0) << m_output;
    const fs::path prefs = m_dir / "prefs" / "prefs.json";
    EXPECT_EQ(StoredRecord(prefs, "settingSymbol"), nlohmann::ordered_json({{"EnableSymbol", true}}));
    const auto setting = StoredRecord(prefs, "setting");
    ASSERT_TRUE(setting.is_object());
    std::vector<std::string> members;
    for (const auto& [key, value] : setting.items())
        members.push_back(key);
    EXPECT_EQ(members, (std::vector<std::string>{"EnableSound", "EnableVibrator", "EnablePush", "language"}));

    const int second = Run(kToGame +
                           "expect " + kFirstSymbol + " active true\n"
                           "tap m_btnPause\nwait 0.6\n"
                           "expect UIPopupPause/Card/m_btnSymbol/m_imgSymbol sprite ui/symbol_on\n"
                           // Off again, and so it stays.
                           "tap m_btnSymbol\nwait 0.2\n"
                           "tap m_btnContinue\nwait 0.6\n"
                           "expect " + kFirstSymbol + " active false\n"
                           "quit\n");
    ASSERT_EQ(second, 0) << m_output;
    EXPECT_EQ(StoredRecord(prefs, "settingSymbol"), nlohmann::ordered_json({{"EnableSymbol", false}}));
}

} // namespace
