#include "engine/backend/LineBreaks.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>

#include "engine/backend/Script.h"
#include "engine/core/Log.h"

namespace Engine::LineBreaks {
namespace {

// After spaces and around ideographs: used only when ICU cannot make an iterator.
std::vector<std::size_t> FindBySpaces(std::u32string_view text)
{
    std::vector<std::size_t> breaks;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char32_t prev = text[i - 1], cur = text[i];
        if (Script::IsMark(cur) || Script::IsSpace(cur))
            continue;
        if (Script::IsSpace(prev) || Script::BreaksAnywhere(prev) || Script::BreaksAnywhere(cur))
            breaks.push_back(i);
    }
    return breaks;
}

// One iterator per ICU locale; null when ICU has no data for it (logged once).
icu::BreakIterator* IteratorFor(const std::string& locale)
{
    static std::map<std::string, std::unique_ptr<icu::BreakIterator>> iterators;
    if (auto it = iterators.find(locale); it != iterators.end())
        return it->second.get();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> iterator(icu::BreakIterator::createLineInstance(icu::Locale(locale.c_str()), status));
    if (U_FAILURE(status) || !iterator) {
        Log::Error("Text: no line breaking data for " + locale + " (" + u_errorName(status) + "); breaking at spaces");
        iterator.reset();
    }
    return iterators.emplace(locale, std::move(iterator)).first->second.get();
}

bool IsKorean(std::string_view language) { return language == "ko" || language.starts_with("ko-"); }

bool IsHangul(char32_t c) { return Script::Of(c) == Script::Kind::HANGUL; }

// The break positions of an ICU locale in the paragraph; by spaces when ICU has no iterator.
std::vector<std::size_t> FindWith(std::u32string_view paragraph, const std::string& locale)
{
    if (paragraph.size() < 2)
        return {};
    icu::BreakIterator* iterator = IteratorFor(locale);
    if (!iterator)
        return FindBySpaces(paragraph);
    // UTF-16 for ICU, with the index of each code point's first unit.
    icu::UnicodeString text;
    std::vector<std::size_t> unitToChar;
    unitToChar.reserve(paragraph.size() + 1);
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
        text.append(static_cast<UChar32>(paragraph[i]));
        unitToChar.resize(static_cast<std::size_t>(text.length()), i);
    }
    unitToChar.push_back(paragraph.size());
    iterator->setText(text);
    std::vector<std::size_t> breaks;
    for (int32_t b = iterator->next(); b != icu::BreakIterator::DONE; b = iterator->next()) {
        const std::size_t at = unitToChar[static_cast<std::size_t>(b)];
        if (at > 0 && at < paragraph.size() && (breaks.empty() || breaks.back() != at))
            breaks.push_back(at);
    }
    // The iterator keeps a pointer to the text: let it go before the text does.
    iterator->setText(icu::UnicodeString());
    return breaks;
}

} // namespace

std::string LocaleFor(std::string_view language)
{
    // Japanese: ICU's phrase breaking keeps words such as katakana loans whole on short lines.
    // It needs the Chinese-Japanese dictionary (2 MB), which the web page leaves out: there the
    // strict rules break Japanese.
    if (language == "ja" || language.starts_with("ja-"))
#ifdef __EMSCRIPTEN__
        return "ja@lb=strict";
#else
        return "ja@lw=phrase";
#endif
    // Both Chinese scripts share the rules; ICU names the language only.
    if (language.starts_with("zh"))
        return "zh";
    return std::string(language.substr(0, language.find('-')));
}

std::string StrictLocaleFor(std::string_view language)
{
    const std::string locale = LocaleFor(language);
    return locale.substr(0, locale.find('@')) + "@lb=strict";
}

std::vector<std::size_t> Find(std::u32string_view paragraph, std::string_view language)
{
    std::vector<std::size_t> breaks = FindWith(paragraph, LocaleFor(language));
    if (IsKorean(language))
        // Korean words are written between spaces: keep the syllables of a word together.
        std::erase_if(breaks, [&](std::size_t at) { return IsHangul(paragraph[at - 1]) && IsHangul(paragraph[at]); });
    return breaks;
}

std::vector<std::size_t> FindStrict(std::u32string_view paragraph, std::string_view language)
{
    return FindWith(paragraph, StrictLocaleFor(language));
}

} // namespace Engine::LineBreaks
