#pragma once
// The font resources of assets/fonts.json: each name ("GodoB") is a chain of font faces (a file
// and a face index inside it); a file that is missing is logged and the chain goes on. Faces are
// opened per pixel size on first use. Backend-private (includes SDL_ttf).
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/ResourceCache.h"

namespace Engine {

struct FontChain {
    std::string name;
    std::vector<int> faces; // indices into the library's faces
};

class FontLibrary {
public:
    // Reads the text resource "fonts" (logged when missing or damaged: texts then draw nothing).
    void Load();
    void Close();

    // The chain of that name; null (logged once with the name) when unknown or without faces.
    std::shared_ptr<const FontChain> Chain(std::string_view name) { return m_chains.Get(name); }
    bool IsFace(int face) const { return face >= 0 && static_cast<std::size_t>(face) < m_faces.size(); }
    TTF_Font* Font(int face, int pixelSize);
    // The font with HarfBuzz's script and direction set for the next call.
    TTF_Font* Prepare(int face, int pixelSize, const char* script, bool rtl);
    bool Provides(int face, int pixelSize, char32_t c);

private:
    struct Face {
        std::string file;
        long index = 0;
    };
    int AddFace(const std::string& file, long index);

    std::vector<Face> m_faces;
    ResourceCache<const FontChain> m_chains{"font"};
    std::map<std::pair<int, int>, TTF_Font*> m_open;
};

} // namespace Engine
