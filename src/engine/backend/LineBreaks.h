#pragma once
// Where a line may break, by the Unicode line breaking rules of the text's language (ICU's line
// break iterator): no line starts with closing punctuation, a small kana, a prolonged sound mark
// or an ideographic full stop; Thai breaks between words by ICU's dictionary; Japanese keeps
// phrases together; Korean breaks at spaces, not between the syllables of a word. Iterators are
// made once per locale and reused.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::LineBreaks {

// Positions in `paragraph` (no line feeds) where a new line may start, ascending, each above 0
// and below the paragraph's length. A break after spaces lies after the spaces.
std::vector<std::size_t> Find(std::u32string_view paragraph, std::string_view language);

// The finer opportunities for splitting a word or phrase that is wider than its box: still no
// line starts with closing punctuation, a small kana or a prolonged sound mark (strict rules).
std::vector<std::size_t> FindStrict(std::u32string_view paragraph, std::string_view language);

// The ICU locale a text language tag breaks lines with ("ja" → "ja@lw=phrase", "zh-Hant" → "zh");
// the strict one for splitting inside a word.
std::string LocaleFor(std::string_view language);
std::string StrictLocaleFor(std::string_view language);

} // namespace Engine::LineBreaks
