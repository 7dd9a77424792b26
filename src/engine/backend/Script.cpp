/*
 * Sorts single characters by fixed Unicode ranges, without any state: their writing system,
 * whether lines may break beside them, and whether they are marks or spaces. Whatever lies outside
 * the ranges, such as digits and punctuation, is COMMON and leaves the choice to the caller.
 */
#include "engine/backend/Script.h"

namespace Engine::Script {

Kind Of(char32_t c)
{
    // U+00D7 and U+00F7, the multiplication and division signs, lie among the Latin letters and
    // are left as COMMON.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7) ||
        (c >= 0x1E00 && c <= 0x1EFF))
        return Kind::LATIN;
    if (c >= 0x0370 && c <= 0x03FF)
        return Kind::GREEK;
    if (c >= 0x0400 && c <= 0x052F)
        return Kind::CYRILLIC;
    // The Arabic-Indic digits U+0660 to U+0669 are taken out of the range and stay COMMON.
    if ((c >= 0x0600 && c <= 0x06FF && !(c >= 0x0660 && c <= 0x0669)) || (c >= 0x0750 && c <= 0x077F) ||
        (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
        return Kind::ARABIC;
    if (c >= 0x0E00 && c <= 0x0E7F)
        return Kind::THAI;
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF))
        return Kind::HANGUL;
    // U+30FC, the long vowel mark, is not KANA here, which is why BreaksAnywhere lists it
    // separately.
    if ((c >= 0x3040 && c <= 0x30FF && c != 0x30FC) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F))
        return Kind::KANA;
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0x20000 && c <= 0x2FFFF))
        return Kind::HAN;
    return Kind::COMMON;
}

const char* Name(Kind kind)
{
    switch (kind) {
    case Kind::LATIN: return "Latn";
    case Kind::CYRILLIC: return "Cyrl";
    case Kind::GREEK: return "Grek";
    case Kind::ARABIC: return "Arab";
    case Kind::THAI: return "Thai";
    case Kind::HANGUL: return "Hang";
    case Kind::HAN: return "Hani";
    // KANA covers hiragana and katakana, and both go out under the one name.
    case Kind::KANA: return "Hira";
    case Kind::COMMON: break;
    }
    return "Zyyy";
}

bool BreaksAnywhere(char32_t c)
{
    const Kind k = Of(c);
    return k == Kind::HAN || k == Kind::KANA || c == 0x30FC || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF65);
}

bool IsMark(char32_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E) ||
           (c >= 0x064B && c <= 0x065F) || c == 0x0670 || c == 0x3099 || c == 0x309A || (c >= 0xFE00 && c <= 0xFE0F) ||
           c == 0x200D;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0x00A0; }

} // namespace Engine::Script
