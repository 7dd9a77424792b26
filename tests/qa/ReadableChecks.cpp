/*
 * Turns a screen's dump and screenshot into measured figures and judges them. Figures asks Covered
 * which objects lie hidden, then measures the rest, taking geometry and text colours from the dump
 * and backgrounds from the picture through BackgroundBehind. CheckScreen words the figures that
 * Fails rejects, while Measure folds passing and failing ones alike into running extremes. Boxes
 * arrive in picture pixels and are divided by the picture's width over 720 before they meet a
 * limit; label sizes are compared as the dump gives them.
 */
#include "ReadableChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

namespace Readable {
namespace {

using nlohmann::json;

// Undoes the sRGB encoding, a straight line near black and a power curve above it: 0.5 becomes
// about 0.214. Luminance has to be summed from these linear values.
float Channel(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }

Rgb FromPixel(std::uint32_t argb)
{
    return {static_cast<float>((argb >> 16) & 0xFF) / 255.0f, static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(argb & 0xFF) / 255.0f};
}

// "#RRGGBBAA" → colour and alpha.
Rgb FromHex(const std::string& hex, float& alpha)
{
    // Position 0 holds the '#', so the pairs start at 1, 3, 5 and 7; "80" gives 128 / 255, about
    // 0.5. A pair that starts with no hex digit makes std::stoi throw.
    const auto byte = [&](std::size_t at) { return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f; };
    alpha = hex.size() >= 9 ? byte(7) : 1.0f;
    return {byte(1), byte(3), byte(5)};
}

Rgb Over(Rgb top, float alpha, Rgb under)
{
    return {top.r * alpha + under.r * (1 - alpha), top.g * alpha + under.g * (1 - alpha), top.b * alpha + under.b * (1 - alpha)};
}

float MaxDifference(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

// Counts each font but this one as bold, a label without a font name included, which lets it
// qualify as large text from 18.7 px.
bool IsBold(const std::string& font) { return font != "Pridi-Regular"; }

std::string Format(const char* pattern, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

// One measured figure of one object against its limit.
struct Figure {
    enum class KIND { LABEL_SIZE, OUTSIDE_BOX, ROW_SIZE, CONTRAST, TOUCH } kind;
    std::string path, text;
    float value = 0, limit = 0;
};

// Asks for the whole box inside the picture, give or take half a pixel, and for a positive width
// and height; a box partly scrolled off is therefore not measured.
bool OnScreen(const float box[4], const Engine::PngFile::Picture& picture)
{
    return box[0] >= -0.5f && box[1] >= -0.5f && box[2] <= static_cast<float>(picture.width) + 0.5f &&
        box[3] <= static_cast<float>(picture.height) + 0.5f && box[2] > box[0] && box[3] > box[1];
}

void ReadBox(const json& j, float box[4])
{
    for (int i = 0; i < 4; ++i)
        box[i] = j.at(i).get<float>();
}

// The added slash keeps out the root itself and siblings that merely begin with its name.
bool Under(const std::string& path, const std::string& root) { return path.rfind(root + "/", 0) == 0; }

// The objects a player cannot see for what lies over them: the scene and the popups below the
// dimmed backdrop of the popup on top, or everything but the game service's own screen (the
// advertisement banner included) while it covers the game.
std::vector<bool> Covered(const json& objects)
{
    const std::string back = "UIManager/m_transRootPopup/m_popupBack";
    std::size_t backAt = objects.size();
    bool dimmed = false, service = false;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const json& o = objects[i];
        const std::string path = o.value("path", "");
        if (!o.value("active", false))
            continue;
        // The dump's order stands for depth here: popups listed before the backdrop count as lying
        // below it.
        if (path == back)
            backAt = i;
        if (path == back + "/m_imgBack" && o.value("alpha", 0.0f) > 0.05f)
            dimmed = true;
        if (Under(path, "GameServiceScreen") && o.contains("rect")) {
            const json& r = o.at("rect");
            // Size tells a full screen from a banner: the limit is 460,800 square pixels, so a 720
            // by 100 strip (72,000) covers nothing while a 720 by 1280 screen does.
            service = service || (r[2].get<float>() - r[0].get<float>()) * (r[3].get<float>() - r[1].get<float>()) > 0.5f * 720 * 1280;
        }
    }
    // A second pass, because the backdrop and the service screen may be listed after the objects
    // they hide.
    std::vector<bool> covered(objects.size(), false);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string path = objects[i].value("path", "");
        if (dimmed)
            covered[i] = path.rfind("Scene", 0) == 0 || (Under(path, "UIManager/m_transRootPopup") && i < backAt);
        if (service)
            covered[i] = covered[i] || !Under(path, "GameServiceScreen");
    }
    return covered;
}

// Every figure of the screen: labels (size, box, row, contrast) and touch areas.
std::vector<Figure> Figures(const Screen& screen)
{
    std::vector<Figure> figures;
    if (!screen.dump.is_object() || screen.picture.width <= 0)
        return figures;
    const json& objects = screen.dump.at("objects");
    const std::vector<bool> covered = Covered(objects);
    const float scale = static_cast<float>(screen.picture.width) / 720.0f;
    // Label boxes by (width, height, centre y), rounded: boxes of one row.
    std::map<std::tuple<int, int, int, std::string>, std::vector<std::pair<std::string, int>>> rows;
    for (std::size_t at = 0; at < objects.size(); ++at) {
        const json& object = objects[at];
        if (!object.value("active", false) || covered[at])
            continue;
        const std::string path = object.value("path", "");
        const std::string text = object.value("text", "");
        if (object.contains("touch") && object.value("interactable", false)) {
            float box[4];
            ReadBox(object.at("touch"), box);
            if (OnScreen(box, screen.picture)) {
                // The shorter side decides: 150 by 120 pixels at scale 1.5 is 80 units, under the
                // limit of 88.
                const float side = std::min(box[2] - box[0], box[3] - box[1]) / scale;
                figures.push_back({Figure::KIND::TOUCH, path, text, side, kMinTouch});
            }
        }
        if (!object.contains("label") || object.value("alpha", 1.0f) < 0.1f)
            continue;
        const json& label = object.at("label");
        if (label.value("clipped", false))
            continue;
        bool shown = false;
        float box[4];
        for (const json& run : label.at("runs")) {
            ReadBox(run.at("box"), box);
            float alpha = 1;
            FromHex(run.at("color").get<std::string>(), alpha);
            shown = shown || (OnScreen(box, screen.picture) && alpha >= 0.1f);
        }
        if (!shown)
            continue;
        const int size = label.value("size", 0);
        figures.push_back({Figure::KIND::LABEL_SIZE, path, text, static_cast<float>(size), static_cast<float>(kMinLabelSize)});
        float rect[4] = {0, 0, 0, 0};
        if (object.contains("rect"))
            ReadBox(object.at("rect"), rect);
        // Greatest overhang over the four sides and all runs, never below 0: a run ending at 306
        // in a box ending at 300 gives 6 pixels, or 4 units at scale 1.5. Runs left out of the
        // contrast check still count.
        float outside = 0;
        for (const json& run : label.at("runs")) {
            ReadBox(run.at("box"), box);
            outside = std::max({outside, rect[0] - box[0], rect[1] - box[1], box[2] - rect[2], box[3] - rect[3]});
            float alpha = 1;
            const Rgb color = FromHex(run.at("color").get<std::string>(), alpha);
            if (!OnScreen(box, screen.picture) || alpha < 0.1f)
                continue;
            // The background is looked for with the run's plain colour, then a translucent text is
            // blended over it to get the colour seen. When no pixel differs, both colours are
            // equal and the ratio of 1 fails.
            const Rgb back = BackgroundBehind(screen.picture, box, color);
            const bool large = static_cast<float>(size) >= 24.0f || (IsBold(label.value("font", "")) && static_cast<float>(size) >= 18.7f);
            figures.push_back({Figure::KIND::CONTRAST, path, text, ContrastRatio(Over(color, alpha, back), back),
                               large ? kMinContrastLarge : kMinContrast});
        }
        // Half a pixel of rounding, and the line box's leading above and below the glyphs.
        figures.push_back({Figure::KIND::OUTSIDE_BOX, path, text, outside / scale, 1.0f});
        const int w = static_cast<int>(std::lround((rect[2] - rect[0]) / scale));
        const int h = static_cast<int>(std::lround((rect[3] - rect[1]) / scale));
        // Halved before rounding and doubled after, which snaps the centre to even units: edges
        // 300 and 360 at scale 1.5 give 110, then 220. The font is part of the key, so labels in
        // different fonts are never compared.
        const int cy = static_cast<int>(std::lround((rect[1] + rect[3]) / (4 * scale))) * 2;
        rows[{w, h, cy, label.value("font", "")}].emplace_back(path, size);
    }
    for (const auto& [key, labels] : rows) {
        if (labels.size() < 2)
            continue;
        int smallest = 1000, largest = 0;
        for (const auto& [path, size] : labels) {
            smallest = std::min(smallest, size);
            largest = std::max(largest, size);
        }
        // The smallest size is the row's measure and the larger labels are reported: 24, 24 and 20
        // give two figures with limit 20.
        if (largest != smallest)
            for (const auto& [path, size] : labels)
                if (size != smallest)
                    figures.push_back({Figure::KIND::ROW_SIZE, path, "", static_cast<float>(size), static_cast<float>(smallest)});
    }
    return figures;
}

// A value exactly at its limit passes. Overhang has an upper limit, a row size must match, and the
// other kinds have lower limits.
bool Fails(const Figure& f)
{
    switch (f.kind) {
    case Figure::KIND::OUTSIDE_BOX: return f.value > f.limit;
    case Figure::KIND::ROW_SIZE: return f.value != f.limit;
    default: return f.value < f.limit;
    }
}

} // namespace

float RelativeLuminance(Rgb c) { return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b); }

// The lighter colour goes on top, so the order of the arguments does not matter, and 0.05 keeps
// the divisor above zero. White and black give 1.05 / 0.05 = 21.
float ContrastRatio(Rgb a, Rgb b)
{
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Rgb BackgroundBehind(const Engine::PngFile::Picture& picture, const float box[4], Rgb text)
{
    // Widened to whole pixels, then clipped to the picture, which keeps the pixel index below in
    // range; a box wholly outside leaves the loops empty.
    const int x0 = std::max(0, static_cast<int>(std::floor(box[0]))), y0 = std::max(0, static_cast<int>(std::floor(box[1])));
    const int x1 = std::min(picture.width, static_cast<int>(std::ceil(box[2]))),
              y1 = std::min(picture.height, static_cast<int>(std::ceil(box[3])));
    std::map<std::uint32_t, int> counts;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t pixel = picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
            if (MaxDifference(FromPixel(pixel), text) > 0.2f)
                ++counts[pixel & 0xF8F8F8]; // alike colours together (5 bits a channel)
        }
    if (counts.empty())
        return text;
    const auto most = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    // Puts back the middle of the 8-value step the mask cut off: 0x83 was counted as 0x80 and
    // returns as 0x84.
    return FromPixel(most->first | 0x040404);
}

std::vector<Finding> CheckScreen(const Screen& screen)
{
    std::vector<Finding> findings;
    for (const Figure& f : Figures(screen)) {
        if (!Fails(f))
            continue;
        const std::string who = f.path + (f.text.empty() ? "" : " \"" + f.text + "\"");
        switch (f.kind) {
        case Figure::KIND::LABEL_SIZE: findings.push_back({who + Format(" is drawn at %.0f px", f.value)}); break;
        case Figure::KIND::OUTSIDE_BOX: findings.push_back({who + Format(" runs %.1f px out of its box", f.value)}); break;
        case Figure::KIND::ROW_SIZE:
            findings.push_back({who + Format(" is drawn at %.0f px", f.value) + Format(" beside its row's %.0f px", f.limit)});
            break;
        case Figure::KIND::CONTRAST:
            findings.push_back({who + Format(" has a contrast of %.2f:1", f.value) + Format(" (needs %.1f:1)", f.limit)});
            break;
        case Figure::KIND::TOUCH: findings.push_back({who + Format(" can be tapped over %.0f px only", f.value)}); break;
        }
    }
    return findings;
}

// Called once per screen with the same extremes, it gathers them over several. Only a strictly
// smaller value replaces a record, so the first place to reach it stays named.
void Measure(const Screen& screen, Extremes& extremes)
{
    for (const Figure& f : Figures(screen)) {
        const std::string at = screen.name + " " + f.path;
        if (f.kind == Figure::KIND::LABEL_SIZE && f.value < static_cast<float>(extremes.smallestLabel)) {
            extremes.smallestLabel = static_cast<int>(f.value);
            extremes.smallestLabelAt = at;
        } else if (f.kind == Figure::KIND::CONTRAST && f.value < extremes.lowestContrast) {
            extremes.lowestContrast = f.value;
            extremes.lowestContrastAt = at;
        } else if (f.kind == Figure::KIND::TOUCH && f.value < extremes.smallestTouch) {
            extremes.smallestTouch = f.value;
            extremes.smallestTouchAt = at;
        }
    }
}

} // namespace Readable
