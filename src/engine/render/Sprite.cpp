/*
 * Loads sprite descriptions by name and keeps them in a cache shared by the whole program. On a
 * request the loader looks for an SVG or PNG file, and ReadSprite takes only the native size from
 * the start of that file, then lets an optional JSON sidecar override the border, pivot and pixels
 * per unit. No picture is decoded here. A sprite whose size cannot be read is logged and comes
 * back as null, while a bad sidecar only leaves the defaults in place.
 */
#include "engine/render/Sprite.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/resources/ResourceCache.h"
#include "engine/resources/Resources.h"

namespace Engine::Sprites {
namespace {

ResourceCache<const Sprite>& Cache()
{
    // The static is built by the lambda on the first call, so the loader is installed before the
    // cache can be asked for anything.
    static ResourceCache<const Sprite> cache = [] {
        ResourceCache<const Sprite> c("sprite");
        c.SetLoader([](const std::string& name) -> std::shared_ptr<const Sprite> {
            auto path = Resources::FindFile("sprites/" + name, {".svg", ".png"});
            if (!path)
                return nullptr;
            return ReadSprite(name, *path);
        });
        return c;
    }();
    return cache;
}

// The value of attribute `name` inside the <svg ...> tag, or empty.
std::string Attribute(const std::string& tag, const std::string& name)
{
    std::size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string::npos) {
        // A hit counts only after whitespace or at the very start, and only if an equals sign
        // follows. Looking for width therefore passes over stroke-width="2" and goes on to a later
        // width="64".
        const bool boundary = pos == 0 || std::isspace(static_cast<unsigned char>(tag[pos - 1]));
        std::size_t eq = pos + name.size();
        while (eq < tag.size() && std::isspace(static_cast<unsigned char>(tag[eq])))
            ++eq;
        if (boundary && eq < tag.size() && tag[eq] == '=') {
            std::size_t q = eq + 1;
            while (q < tag.size() && std::isspace(static_cast<unsigned char>(tag[q])))
                ++q;
            if (q < tag.size() && (tag[q] == '"' || tag[q] == '\'')) {
                // The value ends at the same kind of quote that opened it, so the other kind may
                // appear inside. Without a closing quote the search moves on.
                const std::size_t end = tag.find(tag[q], q + 1);
                if (end != std::string::npos)
                    return tag.substr(q + 1, end - q - 1);
            }
        }
        pos += name.size();
    }
    return {};
}

// Reads at most the first 4096 bytes, so the svg tag must begin within them. strtof stops at the
// first character that is not part of a number, so "64px" gives 64, and a missing attribute gives
// 0.
bool ReadSvgSize(const std::filesystem::path& path, Vector2& size)
{
    std::ifstream in(path, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    const std::size_t start = head.find("<svg");
    if (start == std::string::npos)
        return false;
    const std::size_t end = head.find('>', start);
    const std::string tag = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
    float w = std::strtof(Attribute(tag, "width").c_str(), nullptr);
    float h = std::strtof(Attribute(tag, "height").c_str(), nullptr);
    // Unless both width and height are positive, both are replaced by the last two numbers of the
    // viewBox: "0 0 64 32" gives 64 by 32.
    if (w <= 0.0f || h <= 0.0f) {
        std::istringstream box(Attribute(tag, "viewBox"));
        float x = 0, y = 0;
        box >> x >> y >> w >> h;
    }
    if (w <= 0.0f || h <= 0.0f)
        return false;
    size = {w, h};
    return true;
}

// A PNG opens with an 8-byte signature followed by the IHDR chunk, whose width and height are
// big-endian integers at bytes 16 and 20, so 24 bytes are enough. The bytes 0, 0, 1, 0 read as
// 256. A shorter file is rejected.
bool ReadPngSize(const std::filesystem::path& path, Vector2& size)
{
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    if (in.gcount() != 24 || header[1] != 'P' || header[2] != 'N' || header[3] != 'G')
        return false;
    auto be32 = [&](int at) {
        return (unsigned(header[at]) << 24) | (unsigned(header[at + 1]) << 16) | (unsigned(header[at + 2]) << 8) |
               unsigned(header[at + 3]);
    };
    size = {static_cast<float>(be32(16)), static_cast<float>(be32(20))};
    return size.x > 0 && size.y > 0;
}

void ReadSidecar(Sprite& sprite)
{
    auto path = sprite.path;
    path.replace_extension(".json");
    std::ifstream in(path);
    if (!in)
        return;
    // With exceptions turned off, malformed text gives a discarded value instead of throwing,
    // which the next check turns into a log entry.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("Sprite " + sprite.name + ": unreadable " + path.filename().string());
        return;
    }
    // Each setting is checked on its own, so a border with three numbers is ignored while a valid
    // pivot beside it still applies.
    if (auto it = json.find("border"); it != json.end() && it->is_array() && it->size() == 4 && (*it)[0].is_number() &&
                                       (*it)[1].is_number() && (*it)[2].is_number() && (*it)[3].is_number()) {
        sprite.border = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
    }
    if (auto it = json.find("pivot"); it != json.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() &&
                                      (*it)[1].is_number())
        sprite.pivot = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    // Only a positive value is taken, since sizes in world units are found by dividing by it.
    if (auto it = json.find("pixelsPerUnit"); it != json.end() && it->is_number() && it->get<float>() > 0)
        sprite.pixelsPerUnit = it->get<float>();
}

} // namespace

std::shared_ptr<Sprite> ReadSprite(const std::string& name, const std::filesystem::path& path)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->path = path;
    sprite->vector = path.extension() == ".svg";
    const bool ok = sprite->vector ? ReadSvgSize(path, sprite->size) : ReadPngSize(path, sprite->size);
    if (!ok) {
        Log::Error("Sprite " + name + ": cannot read the size of " + path.string());
        return nullptr;
    }
    ReadSidecar(*sprite);
    return sprite;
}

std::shared_ptr<const Sprite> Get(std::string_view name)
{
    // An empty name means no sprite and returns before the cache is asked.
    if (name.empty())
        return nullptr;
    return Cache().Get(name);
}

void ClearCache() { Cache().Clear(); }

} // namespace Engine::Sprites
