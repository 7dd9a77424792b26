#pragma once
// The writing system of a character, for choosing fonts and telling HarfBuzz how to shape a run.
#include <string_view>

namespace Engine::Script {

enum class Kind { COMMON, LATIN, CYRILLIC, GREEK, ARABIC, THAI, HANGUL, HAN, KANA };

Kind Of(char32_t c);
// ISO 15924 name for HarfBuzz ("Latn", "Arab", ...).
const char* Name(Kind kind);
// Ideographic scripts break lines between any two characters.
bool BreaksAnywhere(char32_t c);
// Combining marks never start a line or a cluster.
bool IsMark(char32_t c);
bool IsSpace(char32_t c);

} // namespace Engine::Script
