/*
 * Turns the JSON table named "fonts" into named chains of font faces and opens those faces through
 * SDL_ttf when a text needs them. Load numbers each distinct face and Chain swaps in the faces
 * meant for a language; the other calls take a face number and reach the font through Open. A face
 * has one open font at most, whose size, script and direction are changed in place, so a returned
 * font is good only until the next call that alters or closes it. Close drops all of it, and face
 * numbers from before it no longer hold.
 */
#include "engine/backend/FontLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/backend/WebPage.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Engine {

// The number is the index in m_faces, and faces are only appended, so numbers stay valid until
// Close. Two chains naming the same file, index and metrics share one number and thus one open
// font; the same file with another ascent gets a number of its own.
int FontLibrary::AddFace(const Face& face)
{
    for (std::size_t i = 0; i < m_faces.size(); ++i)
        if (m_faces[i].file == face.file && m_faces[i].index == face.index && m_faces[i].ascent == face.ascent
            && m_faces[i].descent == face.descent)
            return static_cast<int>(i);
    m_faces.push_back(face);
    return static_cast<int>(m_faces.size() - 1);
}

namespace {

// A positive number of ems from an entry's field; 0 when absent, logged when unusable.
float ReadEms(const nlohmann::json& entry, const char* field, const std::string& chain)
{
    // An entry that is a plain file name has no fields, so it takes the 0 of an absent one.
    if (!entry.is_object() || !entry.contains(field))
        return 0.0f;
    const auto& value = entry[field];
    // Above 0 and up to 4 inclusive is accepted. The 0 returned for anything else makes
    // GetLineMetrics keep the font's own value.
    if (!value.is_number() || value.get<double>() <= 0.0 || value.get<double>() > 4.0) {
        Log::Error("Fonts: " + chain + ": " + field + " must be a number of ems above 0, found " + value.dump());
        return 0.0f;
    }
    return value.get<float>();
}

// The face chosen for the language among an entry's languageFaces: the longest tag the language
// begins with, whole subtags only; `fallback` when none fits.
int FaceForLanguage(const FontChain::LanguageFaces& entry, std::string_view language, int fallback)
{
    // Starting at 0 with a strict comparison means that an empty tag, which every language begins
    // with, is not chosen.
    std::size_t best = 0;
    int face = fallback;
    for (const auto& [tag, candidate] : entry.faces) {
        // For "zh-Hant-TW" both "zh" and "zh-Hant" fit and the longer one wins; "zh" does not fit
        // "zhx", as no hyphen follows it. The comparison is case-sensitive.
        const bool fits = language.starts_with(tag) && (language.size() == tag.size() || language[tag.size()] == '-');
        if (fits && tag.size() > best) {
            best = tag.size();
            face = candidate;
        }
    }
    return face;
}

} // namespace

void FontLibrary::Load()
{
    // Resolved chains come from the previous table and would hide the new one. The faces are kept,
    // so numbers already handed out still mean the same face.
    m_languageChains.clear();
    const auto text = Resources::LoadText("fonts");
    nlohmann::json table;
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // check below handles.
    if (text)
        table = nlohmann::json::parse(*text, nullptr, false);
    if (!text || table.is_discarded() || !table.is_object()) {
        Log::Error("Fonts: cannot read fonts.json; texts draw nothing");
        table = nlohmann::json::object();
    }
    // Shared with the loader set at the end, which keeps the table alive after Load returns.
    auto parsed = std::make_shared<std::map<std::string, std::shared_ptr<const FontChain>>>();
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (!it->is_array()) {
            Log::Error("Fonts: " + it.key() + " is not a list of font files");
            continue;
        }
        auto chain = std::make_shared<FontChain>();
        chain->name = it.key();
        for (const auto& entry : *it) {
            // An entry is either a file name or an object with a "file" field. Any other shape
            // leaves the name empty and is logged and skipped below.
            const std::string file = entry.is_object() && entry.contains("file") && entry["file"].is_string()
                                         ? entry["file"].get<std::string>()
                                         : entry.is_string() ? entry.get<std::string>() : "";
            const long index = entry.is_object() && entry.contains("face") && entry["face"].is_number_integer()
                                   ? entry["face"].get<long>()
                                   : 0L;
            // With an error code passed in, a path that cannot be examined counts as absent
            // instead of throwing.
            std::error_code ec;
            const bool present = !file.empty() && std::filesystem::is_regular_file(file, ec);
            const std::string package = entry.is_object() && entry.contains("package") && entry["package"].is_string()
                                            ? entry["package"].get<std::string>()
                                            : "";
            // A missing file is accepted only when the entry names both the file and the package
            // that brings it.
            if (!present && (file.empty() || package.empty())) {
                Log::Error("Fonts: " + it.key() + ": missing font file " + (file.empty() ? entry.dump() : file));
                continue;
            }
            // A face of a package fetched later keeps its place in the chain (and its number, which
            // the drawn texts are keyed by), drawing nothing until the package is there.
            Face face{file, index, ReadEms(entry, "ascent", it.key()), ReadEms(entry, "descent", it.key())};
            // Set only while the file is absent, so a non-empty package is the mark by which Open
            // refuses the face and Chain asks for the package.
            if (!present)
                face.package = package;
            chain->faces.push_back(AddFace(face));
            if (entry.is_object() && entry.contains("languageFaces"))
                ReadLanguageFaces(entry["languageFaces"], face, it.key(), *chain);
        }
        (*parsed)[it.key()] = chain;
    }
    // An unknown name and a chain whose entries were all skipped both give null, so a chain that
    // is returned has at least one face.
    m_chains.SetLoader([parsed](const std::string& name) -> std::shared_ptr<const FontChain> {
        auto it = parsed->find(name);
        if (it == parsed->end() || it->second->faces.empty())
            return nullptr;
        return it->second;
    });
}

// Must run right after the entry's face was added to the chain, because the slot is taken as the
// last position. If the chain holds faces 3 and 7 by then, the slot is 1.
void FontLibrary::ReadLanguageFaces(const nlohmann::json& table, const Face& face, const std::string& chainName, FontChain& chain)
{
    if (!table.is_object()) {
        Log::Error("Fonts: " + chainName + ": languageFaces must map language tags to face indices");
        return;
    }
    FontChain::LanguageFaces entry;
    entry.slot = chain.faces.size() - 1;
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (!it->is_number_integer() || it->get<long>() < 0) {
            Log::Error("Fonts: " + chainName + ": languageFaces " + it.key() + " is no face index: " + it->dump());
            continue;
        }
        // A variant keeps the file, metrics and package of the entry's face and differs only in
        // the index inside the file.
        Face variant = face;
        variant.index = it->get<long>();
        entry.faces.emplace_back(it.key(), AddFace(variant));
    }
    if (!entry.faces.empty())
        chain.languageFaces.push_back(std::move(entry));
}

// Gives the loaded chain itself when it has no language faces or no language is asked for;
// otherwise a copy made for that language and kept for later calls.
std::shared_ptr<const FontChain> FontLibrary::Chain(std::string_view name, std::string_view language)
{
    auto chain = m_chains.Get(name);
    if (!chain || chain->languageFaces.empty() || language.empty())
        return chain;
    const auto key = std::make_pair(std::string(name), std::string(language));
    if (auto it = m_languageChains.find(key); it != m_languageChains.end())
        return it->second;
    // The loaded chain serves every language, so the replacement is made in a copy.
    auto resolved = std::make_shared<FontChain>(*chain);
    for (const auto& entry : chain->languageFaces) {
        // -1 tells "no tag fits" from a face number. With faces 3 and 7 and "ja" mapped to face 9
        // in slot 1, "ja" resolves to 3 and 9, while "en" keeps 3 and 7.
        const int chosen = FaceForLanguage(entry, language, -1);
        if (chosen >= 0 && !m_faces[static_cast<std::size_t>(chosen)].package.empty())
            WebPage::RequestPackage(m_faces[static_cast<std::size_t>(chosen)].package);
        resolved->faces[entry.slot] = chosen >= 0 ? chosen : chain->faces[entry.slot];
    }
    m_languageChains.emplace(key, resolved);
    return resolved;
}

// Used in messages: index 2 of "fonts/a.ttc" gives "a.ttc#2", and an unknown number gives an empty
// string.
std::string FontLibrary::DescribeFace(int face) const
{
    if (!IsFace(face))
        return {};
    const Face& f = m_faces[static_cast<std::size_t>(face)];
    return std::filesystem::path(f.file).filename().string() + "#" + std::to_string(f.index);
}

// Needs SDL_ttf to be still running, as fonts must be closed before it quits. The glyph answers
// are keyed by face number and go with the faces, or they would answer for whichever face gets
// that number next.
void FontLibrary::Close()
{
    for (auto& [face, open] : m_open)
        if (open.font)
            TTF_CloseFont(open.font);
    m_open.clear();
    m_provides.clear();
    m_faces.clear();
    m_languageChains.clear();
    m_chains.SetLoader({});
}

// The size matters only when the font is opened here. A font already open comes back at whatever
// size it last had, so callers that depend on the size go through Font.
FontLibrary::OpenFace* FontLibrary::Open(int face, int pixelSize)
{
    if (!IsFace(face) || pixelSize <= 0)
        return nullptr;
    if (auto it = m_open.find(face); it != m_open.end()) {
        it->second.lastUsed = ++m_uses;
        return it->second.font ? &it->second : nullptr;
    }
    // Makes room before opening another. The growing use counter orders the faces, the smallest
    // lastUsed being the oldest; a font pointer obtained earlier for the closed face is dead from
    // here on.
    if (m_open.size() >= kOpenFaces) {
        // The face unused longest (a face that failed to open stays remembered).
        auto oldest = m_open.end();
        for (auto it = m_open.begin(); it != m_open.end(); ++it)
            if (it->second.font && (oldest == m_open.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        if (oldest != m_open.end()) {
            TTF_CloseFont(oldest->second.font);
            m_open.erase(oldest);
        }
    }
    const Face& f = m_faces[static_cast<std::size_t>(face)];
    if (!f.package.empty())
        return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), pixelSize, f.index);
    if (!font)
        Log::Error("Fonts: cannot open " + f.file + ": " + TTF_GetError());
    OpenFace& open = m_open[face];
    // A failure is stored too, with a null font, so later calls return null at the lookup above
    // without trying the file or logging again.
    open = OpenFace{font, pixelSize, ++m_uses};
    return font ? &open : nullptr;
}

TTF_Font* FontLibrary::Font(int face, int pixelSize)
{
    OpenFace* open = Open(face, pixelSize);
    if (!open)
        return nullptr;
    if (open->size != pixelSize) {
        if (TTF_SetFontSize(open->font, pixelSize) != 0) {
            Log::Error("Fonts: cannot set " + DescribeFace(face) + " to " + std::to_string(pixelSize) + " px: " + TTF_GetError());
            return nullptr;
        }
        // Recorded only once the change has succeeded, so after a failure the next call tries
        // again.
        open->size = pixelSize;
    }
    return open->font;
}

// Script and direction stay on the shared font, so both are set at each call; otherwise a text
// would be shaped with what the previous text left behind.
TTF_Font* FontLibrary::Prepare(int face, int pixelSize, const char* script, bool rtl)
{
    TTF_Font* font = Font(face, pixelSize);
    if (font) {
        TTF_SetFontScriptName(font, script);
        TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    }
    return font;
}

FontLibrary::LineMetrics FontLibrary::GetLineMetrics(int face, int pixelSize)
{
    TTF_Font* font = Font(face, pixelSize);
    if (!font)
        return {};
    const Face& f = m_faces[static_cast<std::size_t>(face)];
    const int ownAscent = TTF_FontAscent(font);
    const int ownHeight = TTF_FontHeight(font);
    if (f.ascent <= 0.0f && f.descent <= 0.0f)
        return {ownAscent, ownHeight};
    // SDL_ttf counts the height from top to bottom, so the difference is the descent as a positive
    // number.
    const int ownDescent = ownHeight - ownAscent;
    const auto ems = [pixelSize](float value, int own) {
        // A configured value can only tighten the line, not widen it. At 20 px with an own ascent
        // of 22 and height of 30, an ascent of 0.9 ems gives min(22, 18) = 18; without a
        // configured descent the own 8 stays, so the result is 18 and 26.
        return value > 0.0f ? std::min(own, static_cast<int>(std::lround(value * static_cast<float>(pixelSize)))) : own;
    };
    const int ascent = ems(f.ascent, ownAscent);
    return {ascent, ascent + ems(f.descent, ownDescent)};
}

bool FontLibrary::Provides(int face, int pixelSize, char32_t c)
{
    // The face fills the upper 32 bits and the character the lower ones, so no two pairs collide:
    // face 2 and U+0041 give 0x0000000200000041.
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(face)) << 32) | static_cast<std::uint32_t>(c);
    if (auto it = m_provides.find(key); it != m_provides.end())
        return it->second;
    // Whether a face has a glyph does not depend on the size: the font is asked as it is.
    OpenFace* open = Open(face, pixelSize);
    // A face that cannot be opened provides nothing, so the answer is false.
    const bool provided = open && TTF_GlyphIsProvided32(open->font, static_cast<Uint32>(c));
    if (m_provides.size() >= 1u << 16)
        m_provides.clear(); // bounded: a long session of varied texts asks again
    m_provides.emplace(key, provided);
    return provided;
}

} // namespace Engine
