/*
 * Loads the translation table into one key-to-text map per language and answers lookups from the
 * map of the current one. Init fills the maps and then selects the current language again, while
 * SetLanguageData moves m_current, dic_language and the text widgets' shown language together.
 * Until Init has run the maps are empty, so a lookup gives the "No Key_" text. The constant arrays
 * are indexed by LANGUAGE_TYPE and must follow its order.
 */
#include "data/translate/TranslateManager.h"

#include <vector>

#include "data/translate/TableLanguageData.h"
#include "engine/core/Log.h"
#include "engine/render/Text.h"
#include "engine/resources/Resources.h"
#include "util/Json.h"

namespace {

using LANGUAGE_TYPE = TranslateManager::LANGUAGE_TYPE;

// ParseLanguage matches codes against these. A language added to the enum needs an entry here: a
// shorter list still compiles and leaves a null pointer at the end.
constexpr std::array<const char*, TranslateManager::LanguageCount> languageNames = {
    "EN", "KO", "TC", "SC", "JA", "DE", "ES", "FR", "RU", "ID", "AR", "MS", "TH", "PT", "TR", "IT"};

// The language tag texts of each language are shown with (it picks the forms of Han characters).
constexpr std::array<const char*, TranslateManager::LanguageCount> languageTags = {
    "en", "ko", "zh-Hant", "zh-Hans", "ja", "de", "es", "fr", "ru", "id", "ar", "ms", "th", "pt", "tr", "it"};

// Each language's name as its speakers write it.
constexpr std::array<const char*, TranslateManager::LanguageCount> languageOwnNames = {
    "English", "한국어", "繁體中文", "简体中文", "日本語", "Deutsch", "Español", "Français",
    "Русский", "Bahasa Indonesia", "العربية", "Bahasa Melayu", "ไทย", "Português", "Türkçe", "Italiano"};

// The column of each language, in LANGUAGE_TYPE order.
constexpr std::array<std::string TableLanguageData::*, TranslateManager::LanguageCount> languageColumns = {
    &TableLanguageData::EN, &TableLanguageData::KO, &TableLanguageData::TC, &TableLanguageData::SC,
    &TableLanguageData::JA, &TableLanguageData::DE, &TableLanguageData::ES, &TableLanguageData::FR,
    &TableLanguageData::RU, &TableLanguageData::ID, &TableLanguageData::AR, &TableLanguageData::MS,
    &TableLanguageData::TH, &TableLanguageData::PT, &TableLanguageData::TR, &TableLanguageData::IT};

} // namespace

TranslateManager& TranslateManager::Instance()
{
    // Starts with EN current. dic_language points into this same object, so a copy would read the
    // maps of the original.
    static TranslateManager instance;
    return instance;
}

const char* TranslateManager::GetLanguageName(LANGUAGE_TYPE language)
{
    const auto index = static_cast<int>(language);
    // MAX itself, or a number cast from outside the enum, gives "MAX" instead of reading past the
    // array.
    return index >= 0 && index < LanguageCount ? languageNames[static_cast<size_t>(index)] : "MAX";
}

const char* TranslateManager::GetLanguageOwnName(LANGUAGE_TYPE language)
{
    const auto index = static_cast<int>(language);
    return index >= 0 && index < LanguageCount ? languageOwnNames[static_cast<size_t>(index)] : "";
}

const char* TranslateManager::GetLanguageTag(LANGUAGE_TYPE language)
{
    const auto index = static_cast<int>(language);
    return index >= 0 && index < LanguageCount ? languageTags[static_cast<size_t>(index)] : "";
}

TranslateManager::LANGUAGE_TYPE TranslateManager::ParseLanguage(std::string_view code)
{
    for (int i = 0; i < LanguageCount; ++i)
        if (code == languageNames[static_cast<size_t>(i)])
            return static_cast<LANGUAGE_TYPE>(i);
    // "MAX" is not in the array either, so it also ends here.
    return LANGUAGE_TYPE::EN;
}

TranslateManager::LANGUAGE_TYPE TranslateManager::GetDeviceLanguage(std::string_view language, std::string_view script,
                                                                   std::string_view country)
{
    // No language is named "ZH", so ParseLanguage alone would turn every Chinese device to EN.
    if (language != "ZH")
        return ParseLanguage(language);
    // The script is tested before the region and outranks it: ZH with HANT and CN gives TC.
    if (script == "HANS")
        return LANGUAGE_TYPE::SC;
    if (script == "HANT")
        return LANGUAGE_TYPE::TC;
    for (const char* region : {"CN", "SG"})
        if (country == region)
            return LANGUAGE_TYPE::SC;
    for (const char* region : {"TW", "HK", "MO"})
        if (country == region)
            return LANGUAGE_TYPE::TC;
    // Chinese with no known script or region, such as ZH with US, starts in EN.
    return LANGUAGE_TYPE::EN;
}

void TranslateManager::Init()
{
    m_changeFont = false;
    std::vector<TableLanguageData> rows;
    const auto text = Engine::Resources::LoadText("Table/translate");
    try {
        // A missing table and one that fails to parse are both logged and leave rows empty; the
        // start goes on without texts.
        if (text)
            rows = Util::Json::DeserializeObject<std::vector<TableLanguageData>>(*text).value_or(rows);
        else
            Engine::Log::Error("translate");
    } catch (const Util::Json::Error& e) {
        Engine::Log::Error(std::string("translate: ") + e.what());
    }
    // Cleared even after a failed load, so a second Init keeps no texts of the earlier table.
    for (auto& dictionary : dicTotalLanguege)
        dictionary.clear();
    // Each row puts its key into every language's map, so all maps hold the same keys. When two
    // rows share an Item, the later one wins.
    for (const auto& row : rows)
        for (int i = 0; i < LanguageCount; ++i)
            dicTotalLanguege[static_cast<size_t>(i)][row.Item] = row.*languageColumns[static_cast<size_t>(i)];
    // The chosen language survives a reload; this call also passes its tag to the text widgets.
    SetLanguageData(m_current);
}

void TranslateManager::SetLanguageData(LANGUAGE_TYPE language)
{
    const auto index = static_cast<int>(language);
    if (index < 0 || index >= LanguageCount) {
        Engine::Log::Error("TranslateManager: no language " + std::to_string(index) + ", using EN");
        language = LANGUAGE_TYPE::EN;
    }
    m_current = language;
    // The array of maps never moves, so this pointer stays valid while Init clears and refills
    // them.
    dic_language = &dicTotalLanguege[static_cast<size_t>(language)];
    Engine::Text::SetShownLanguage(GetLanguageTag(language));
}

std::string TranslateManager::GetTranslateText(std::string_view key) const
{
    if (!key.empty()) {
        // The map is keyed by std::string, so the view has to be copied for the search.
        const auto it = dic_language->find(std::string(key));
        if (it != dic_language->end())
            return it->second;
    }
    return "No Key_" + std::string(key);
}

std::string TranslateManager::GetTranslateText(std::string_view key, std::string_view value) const
{
    std::string text = GetTranslateText(key);
    // Replaces the first {0} only: "{0}/{0}" with "3" becomes "3/{0}". A text without the mark
    // comes back unchanged.
    if (const auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, value);
    return text;
}

const std::string& TranslateManager::GetFontFor(const std::string& designFont, bool bodyText) const
{
    // The result is a reference, either to a member or to the caller's own designFont, so the
    // string passed in must outlive its use.
    if (m_current == LANGUAGE_TYPE::TH)
        return bodyText ? m_thaiFont : m_thaiBoldFont;
    return designFont;
}

const std::unordered_map<std::string, std::string>& TranslateManager::GetDictionary(LANGUAGE_TYPE language) const
{
    // There is no range check here: the caller must pass a real language, not MAX.
    return dicTotalLanguege[static_cast<size_t>(language)];
}
