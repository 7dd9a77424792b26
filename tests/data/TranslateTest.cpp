/*
 * Checks text lookup, language name parsing and font choice on the shared translation manager. The
 * tests work on one instance, so language and font state carry over from case to case, and each
 * table loop sets its language before it reads a result. Lookups need the resource roots set and
 * Init run first.
 */
#include <gtest/gtest.h>

#include "data/translate/TranslateManager.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

using L = TranslateManager::LANGUAGE_TYPE;

TEST(Translate, LookupsAndMarkers)
{
    // The expected texts below come from the fixture data, so the roots must point there before
    // Init runs.
    Engine::Resources::SetRoots({std::filesystem::path(BALLPOUR_FIXTURES_DIR) / "data"});
    auto& translate = TranslateManager::Instance();
    translate.Init();
    struct Case {
        L language;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {L::EN, "Normal23", "Stage"},  // the later of two rows wins
        {L::KO, "Normal23", "스테이지"},
        {L::PT, "Normal23", "Fase"},
        {L::IT, "Hello", "Ciao {0}"},
        {L::KO, "Hello", ""},          // a row without this language's text
        {L::EN, "Missing", "No Key_Missing"},
        {L::EN, "", "No Key_"},
    };
    for (const auto& c : cases) {
        translate.SetLanguageData(c.language);
        EXPECT_EQ(translate.GetTranslateText(c.key), c.expected) << c.key;
    }
}

TEST(Translate, LanguageNamesAndOutOfRange)
{
    EXPECT_EQ(TranslateManager::ParseLanguage("JA"), L::JA);
    EXPECT_EQ(TranslateManager::ParseLanguage("IT"), L::IT);
    // Names match by exact case, and a name that is not known gives EN instead of failing.
    EXPECT_EQ(TranslateManager::ParseLanguage("ja"), L::EN);
    EXPECT_EQ(TranslateManager::ParseLanguage("ZH"), L::EN);
    EXPECT_EQ(TranslateManager::ParseLanguage("MAX"), L::EN);
    for (int i = 0; i < TranslateManager::LanguageCount; ++i)
        EXPECT_EQ(TranslateManager::ParseLanguage(TranslateManager::GetLanguageName(static_cast<L>(i))), static_cast<L>(i));
    Engine::Log::Capture log;
    auto& translate = TranslateManager::Instance();
    // A value outside the enum is not kept: the language ends as EN, with exactly one error
    // logged.
    translate.SetLanguageData(static_cast<L>(42));
    EXPECT_EQ(translate.GetCurrent(), L::EN);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

TEST(Translate, FontRules)
{
    auto& translate = TranslateManager::Instance();
    struct Case {
        L language;
        bool announcing;
        const char* font; // nullptr: leave as it is
    };
    // TH needs its font in both modes, PT only while announcing; a null font name tells the caller
    // to change nothing.
    const Case cases[] = {{L::TH, false, "Pridi-Regular"}, {L::TH, true, "Pridi-Regular"}, {L::PT, true, "GodoB"},
                          {L::PT, false, nullptr},         {L::EN, true, nullptr},         {L::AR, false, nullptr}};
    for (const auto& c : cases) {
        translate.SetLanguageData(c.language);
        translate.SetChangeFont(c.announcing);
        const std::string* font = translate.GetChangeFontName();
        if (c.font)
            EXPECT_EQ(font ? *font : "none", c.font);
        else
            EXPECT_EQ(font, nullptr);
    }
    translate.SetChangeFont(false);
    translate.Init();
    EXPECT_FALSE(translate.IsChangeFont());
}
