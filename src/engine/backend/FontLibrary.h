#pragma once
// The font resources of assets/fonts.json: each name ("GodoB") is a chain of font faces (a file
// and a face index inside it); a file that is missing is logged and the chain goes on. A face is
// opened once, on first use, and set to the pixel size each use asks for; at most kOpenFaces are
// open at once (the one unused longest is closed). Whether a face has a character is asked of it
// once. Backend-private (includes SDL_ttf).
//
// An entry may also give "ascent" and "descent" in ems: the room the face takes in a line, for
// faces whose own metrics reserve far more than their glyphs use (Arabic faces leave space for
// stacked marks that game texts never have). The font's own metrics are the ceiling.
//
// A collection serving several languages with one script (Han characters are drawn differently in
// Japanese, Korean and the two Chinese) names the face for each language in "languageFaces"
// ({"ja": 0, "ko": 1, "zh-Hans": 2, "zh-Hant": 3}); "face" serves every other language. A
// language tag takes the longest listed tag it begins with ("zh-Hant-TW" takes "zh-Hant").
//
// An entry with "package" may be missing at first: its file comes with that package of the web
// page, asked for when a text in one of its languages needs it; the fonts are then loaded again.
#include <SDL_ttf.h>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/ResourceCache.h"

namespace Engine {

struct FontChain {
    std::string name;
    std::vector<int> faces; // indices into the library's faces
    // Per entry of `faces` that has them: the face for a language tag.
    struct LanguageFaces {
        std::size_t slot = 0;
        std::vector<std::pair<std::string, int>> faces;
    };
    std::vector<LanguageFaces> languageFaces;
};

class FontLibrary {
public:
    static constexpr std::size_t kOpenFaces = 12;

    // Reads the text resource "fonts" (logged when missing or damaged: texts then draw nothing).
    void Load();
    void Close();

    // The chain of that name for texts in `language` (a tag such as "ja" or "zh-Hant"; empty: no
    // language); null (logged once with the name) when unknown or without faces.
    std::shared_ptr<const FontChain> Chain(std::string_view name, std::string_view language = {});
    // The file and face index of a face ("NotoSansCJK-Bold.ttc#2"), for logs and checks.
    std::string DescribeFace(int face) const;
    bool IsFace(int face) const { return face >= 0 && static_cast<std::size_t>(face) < m_faces.size(); }
    TTF_Font* Font(int face, int pixelSize);
    // The font with HarfBuzz's script and direction set for the next call.
    TTF_Font* Prepare(int face, int pixelSize, const char* script, bool rtl);
    bool Provides(int face, int pixelSize, char32_t c);

    // The room a face takes in a line at that size, in pixels: ascent above the baseline and the
    // whole height. Zero when the face cannot be opened.
    struct LineMetrics {
        int ascent = 0;
        int height = 0;
    };
    LineMetrics GetLineMetrics(int face, int pixelSize);
    // How many faces are open now.
    std::size_t GetOpenCount() const { return m_open.size(); }

private:
    struct Face {
        std::string file;
        long index = 0;
        float ascent = 0.0f;  // ems; 0: the font's own
        float descent = 0.0f; // ems, positive; 0: the font's own
        std::string package;  // not yet there: comes with that package of the web page
    };
    int AddFace(const Face& face);
    void ReadLanguageFaces(const nlohmann::json& table, const Face& face, const std::string& chainName, FontChain& chain);

    std::vector<Face> m_faces;
    ResourceCache<const FontChain> m_chains{"font"};
    // Chains with their language's faces, by name and tag.
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const FontChain>> m_languageChains;
    struct OpenFace {
        TTF_Font* font = nullptr; // null: the file could not be opened (not tried again)
        int size = 0;             // the pixel size it is set to
        unsigned long lastUsed = 0;
    };
    // The open font of a face, not yet set to a size; null when it cannot be opened.
    OpenFace* Open(int face, int pixelSize);
    std::map<int, OpenFace> m_open;
    unsigned long m_uses = 0;
    // Face << 32 | character → whether the face has it.
    std::unordered_map<std::uint64_t, bool> m_provides;
};

} // namespace Engine
