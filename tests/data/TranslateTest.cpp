/*
 * Checks text lookup, language name parsing, device locale mapping and font choice in
 * TranslateManager. The tests share its single instance, so the current language and the
 * font-change flag outlive the test that set them. Each lookup or font check therefore sets its
 * language first, and the tests that alter the state put it back at their end. The lookups read a
 * fixture folder, which is made the resource root before Init runs.
 */
#include <gtest/gtest.h>

#include "data/translate/TranslateManager.h"
#include "engine/core/Log.h"
#include "engine/render/Text.h"
#include "engine/resources/Resources.h"

using L = TranslateManager::LANGUAGE_TYPE;

// Two kinds of miss are kept apart: a row that lacks the language gives an empty string, while an
// unknown key gives "No Key_" followed by the key. The empty key counts as unknown and so yields
// the bare marker.
TEST(Translate, LookupsAndMarkers)
{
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

// Parsing is case-sensitive and falls back to EN, so "ja" is not Japanese and even "MAX" gives EN.
TEST(Translate, LanguageNamesAndOutOfRange)
{
    EXPECT_EQ(TranslateManager::ParseLanguage("JA"), L::JA);
    EXPECT_EQ(TranslateManager::ParseLanguage("IT"), L::IT);
    EXPECT_EQ(TranslateManager::ParseLanguage("ja"), L::EN);
    EXPECT_EQ(TranslateManager::ParseLanguage("ZH"), L::EN);
    EXPECT_EQ(TranslateManager::ParseLanguage("MAX"), L::EN);
    // Names must parse back to their own index. Because of the fallback, a name the parser doesn't
    // know would come back as EN and fail for every other language.
    for (int i = 0; i < TranslateManager::LanguageCount; ++i)
        EXPECT_EQ(TranslateManager::ParseLanguage(TranslateManager::GetLanguageName(static_cast<L>(i))), static_cast<L>(i));
    Engine::Log::Capture log;
    auto& translate = TranslateManager::Instance();
    translate.SetLanguageData(static_cast<L>(42));
    EXPECT_EQ(translate.GetCurrent(), L::EN);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

// For ZH a HANS or HANT script outranks the country, so HANT with CN gives TC. Without a script
// the country decides, and with neither the result is EN. The country doesn't rescue an unknown
// language: XX with CN is still EN.
TEST(Translate, DeviceLocalesPickTheirLanguage)
{
    struct Case {
        const char* language;
        const char* script;
        const char* country;
        L expected;
    };
    const Case cases[] = {
        {"ZH", "", "CN", L::SC},     {"ZH", "", "SG", L::SC},     {"ZH", "HANS", "", L::SC},
        {"ZH", "", "TW", L::TC},     {"ZH", "", "HK", L::TC},     {"ZH", "", "MO", L::TC},
        {"ZH", "HANT", "", L::TC},   {"ZH", "HANT", "CN", L::TC}, {"ZH", "HANS", "HK", L::SC},
        {"ZH", "", "", L::EN},       {"ZH", "", "US", L::EN},     {"ZH", "LATN", "", L::EN},
        {"JA", "", "JP", L::JA},     {"KO", "", "KR", L::KO},     {"PT", "", "BR", L::PT},
        {"SC", "", "", L::SC},       {"XX", "", "CN", L::EN},     {"", "", "", L::EN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslateManager::GetDeviceLanguage(c.language, c.script, c.country), c.expected)
            << c.language << "-" << c.script << "-" << c.country;
}

TEST(Translate, FontRules)
{
    auto& translate = TranslateManager::Instance();
    struct Case {
        L language;
        bool announcing;
        bool body;
        const char* font; // drawn after ChangeFont on a text designed in GodoB
    };
    const Case cases[] = {
        {L::TH, false, false, "Pridi-Bold"}, {L::TH, true, false, "Pridi-Bold"}, {L::TH, false, true, "Pridi-Regular"},
        {L::PT, true, false, "GodoB"},       {L::PT, false, false, "GodoB"},     {L::EN, true, true, "GodoB"},
        {L::AR, false, false, "GodoB"},      {L::JA, false, true, "GodoB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(TranslateManager::GetLanguageName(c.language)) + (c.body ? " body" : " bold"));
        translate.SetLanguageData(c.language);
        translate.SetChangeFont(c.announcing);
        // A new Text for each case keeps the font of the previous case from leaking into this one.
        Engine::Text text;
        text.m_bodyText = c.body;
        translate.ChangeFont(text);
        EXPECT_EQ(text.GetFont(), c.font);
        EXPECT_EQ(text.GetDesignFont(), "GodoB");
    }
    translate.SetChangeFont(false);
    translate.Init();
    EXPECT_FALSE(translate.IsChangeFont());
}

// A text set while Thai was shown, and set again later in any other language (its popup closed
// meanwhile, so it missed the change), draws that language's font, not the Thai one.
TEST(Translate, NoFontSticksAfterThai)
{
    auto& translate = TranslateManager::Instance();
    for (int i = 0; i < TranslateManager::LanguageCount; ++i) {
        const auto language = static_cast<L>(i);
        // Thai is skipped because it would rightly keep the Thai font at the last check.
        if (language == L::TH)
            continue;
        SCOPED_TRACE(TranslateManager::GetLanguageName(language));
        Engine::Text text;
        translate.SetLanguageData(L::TH);
        translate.ChangeFont(text);
        // Proves the Thai font was really applied. Without this, the last check could pass on a
        // text that had never left GodoB.
        ASSERT_EQ(text.GetFont(), "Pridi-Bold");
        translate.SetLanguageData(language);
        translate.ChangeFont(text);
        EXPECT_EQ(text.GetFont(), "GodoB");
    }
    translate.SetLanguageData(L::EN);
}
