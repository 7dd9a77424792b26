#pragma once
// Every text the player reads, by key, in sixteen languages (Table/translate), and the font a text
// widget needs for the current language. Fonts are engine font resources given out by name:
// "GodoB" for every language, "Pridi-Bold" and "Pridi-Regular" (running text) for Thai.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {
class Text;
}

class TranslateManager {
public:
    // Also the column names of the table and the device language codes that pick a language.
    enum class LANGUAGE_TYPE : int32_t { EN, KO, TC, SC, JA, DE, ES, FR, RU, ID, AR, MS, TH, PT, TR, IT, MAX };
    static constexpr int LanguageCount = static_cast<int>(LANGUAGE_TYPE::MAX);

    static TranslateManager& Instance();

    static const char* GetLanguageName(LANGUAGE_TYPE language);
    // The language's name in that language ("日本語", "العربية"), for the language button.
    static const char* GetLanguageOwnName(LANGUAGE_TYPE language);
    // The language's tag ("ja", "zh-Hant"); texts are shown in the current one's.
    static const char* GetLanguageTag(LANGUAGE_TYPE language);
    // The language of that exact (case-sensitive) name; EN when none has it.
    static LANGUAGE_TYPE ParseLanguage(std::string_view code);
    // The language a device starts in from its upper-case language, script and country codes:
    // Chinese by its script (HANS, HANT), else by its region (CN, SG; TW, HK, MO); a bare "ZH"
    // and every other code as ParseLanguage.
    static LANGUAGE_TYPE GetDeviceLanguage(std::string_view language, std::string_view script, std::string_view country);

    // Clears the font-change flag and loads the table.
    void Init();
    // Makes `language` current; a value outside the list is logged and EN is used.
    void SetLanguageData(LANGUAGE_TYPE language);
    LANGUAGE_TYPE GetCurrent() const { return m_current; }

    // The current language's text of `key`; "No Key_" and the key when the key is empty or unknown.
    std::string GetTranslateText(std::string_view key) const;
    // The text of `key` with its {0} filled by `value`.
    std::string GetTranslateText(std::string_view key, std::string_view value) const;

    // The font resource a text designed in `designFont` draws with in the current language: in
    // Thai the Thai faces (the regular one for running text, the bold one elsewhere), in every
    // other language its design font.
    const std::string& GetFontFor(const std::string& designFont, bool bodyText) const;
    // Gives a text widget the font of the current language; called each time its text is set,
    // so that no widget keeps the font of a language shown before.
    void ChangeFont(Engine::Text& text) const;
    void SetChangeFont(bool isEnable) { m_changeFont = isEnable; }
    bool IsChangeFont() const { return m_changeFont; }

    const std::string& GetDefaultFont() const { return m_defaultFont; }
    const std::string& GetThaiFont() const { return m_thaiFont; }
    const std::string& GetThaiBoldFont() const { return m_thaiBoldFont; }

    // Every key of the table (for checks that every key has every language).
    const std::unordered_map<std::string, std::string>& GetDictionary(LANGUAGE_TYPE language) const;

private:
    std::array<std::unordered_map<std::string, std::string>, LanguageCount> dicTotalLanguege;
    const std::unordered_map<std::string, std::string>* dic_language = &dicTotalLanguege[0];
    LANGUAGE_TYPE m_current = LANGUAGE_TYPE::EN;
    std::string m_defaultFont = "GodoB";
    std::string m_thaiFont = "Pridi-Regular";
    std::string m_thaiBoldFont = "Pridi-Bold";
    bool m_changeFont = false;
};
