#pragma once
// Keys of the texture cache: a sprite picture (its file and raster size, 0 × 0 for a picture
// loaded as it is; for a stretched pad also the layout of its nine pieces) and a text run (face,
// size, script, direction, text). Each key has a view over borrowed strings, and the maps look up
// by view, so finding a texture drawn before builds no string. No SDL in here.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Engine::TextureKeys {

inline std::size_t Mix(std::size_t seed, std::size_t value)
{
    return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

struct SpriteView {
    std::string_view path;
    int width = 0;
    int height = 0;
    int variant = 0; // 0 for the picture itself; a stretched pad's layout otherwise

    bool operator==(const SpriteView&) const = default;
    std::size_t Hash() const
    {
        return Mix(Mix(Mix(std::hash<std::string_view>{}(path), static_cast<std::size_t>(width)), static_cast<std::size_t>(height)),
                   static_cast<std::size_t>(variant));
    }
};

struct Sprite {
    std::string path;
    int width = 0;
    int height = 0;
    int variant = 0;

    explicit Sprite(SpriteView v) : path(v.path), width(v.width), height(v.height), variant(v.variant) {}
    SpriteView View() const { return {path, width, height, variant}; }
};

struct RunView {
    int face = 0;
    int size = 0;
    bool rtl = false;
    std::string_view script;
    std::string_view text;

    bool operator==(const RunView&) const = default;
    std::size_t Hash() const
    {
        std::size_t h = std::hash<std::string_view>{}(text);
        h = Mix(h, std::hash<std::string_view>{}(script));
        return Mix(h, static_cast<std::size_t>(face) * 1021u + static_cast<std::size_t>(size) * 2u + (rtl ? 1u : 0u));
    }
};

struct Run {
    int face = 0;
    int size = 0;
    bool rtl = false;
    std::string script;
    std::string text;

    explicit Run(RunView v) : face(v.face), size(v.size), rtl(v.rtl), script(v.script), text(v.text) {}
    RunView View() const { return {face, size, rtl, script, text}; }
};

inline SpriteView ViewOf(SpriteView v) { return v; }
inline SpriteView ViewOf(const Sprite& k) { return k.View(); }
inline RunView ViewOf(RunView v) { return v; }
inline RunView ViewOf(const Run& k) { return k.View(); }

// Hash and equality over keys and views alike (heterogeneous lookup).
struct Hash {
    using is_transparent = void;
    template <class K>
    std::size_t operator()(const K& k) const
    {
        return ViewOf(k).Hash();
    }
};

struct Equal {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const
    {
        return ViewOf(a) == ViewOf(b);
    }
};

} // namespace Engine::TextureKeys
