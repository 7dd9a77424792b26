/*
 * Turns a text request into a layout: lines of runs, each with one face, script, direction and
 * colour, placed inside a box. Build strips the tags, splits the text at newlines, has Analyse
 * give each character its face, script and bidi level, wraps by measured width, then puts the runs
 * in visual order and aligns the lines. Finished layouts and measured widths are cached by text
 * keys; both depend on the loaded fonts, so a reload or shutdown empties them. Layouts are given
 * only after Init has succeeded. The single instance shares its caches and a key buffer without
 * locks, so calls must not overlap between threads.
 */
#include "engine/backend/TextEngine.h"

#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/backend/FontLibrary.h"
#include "engine/backend/LineBreaks.h"
#include "engine/backend/RichText.h"
#include "engine/backend/Script.h"
#include "engine/backend/Utf8.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

// What is settled for one character before runs are cut. An odd level reads right to left. A face
// of -1 is none yet, and Analyse uses -2 for a character that waits for the face of the next one.
struct CharInfo {
    int face = -1;
    Script::Kind script = Script::Kind::COMMON;
    int level = 0;
    std::optional<Color> color;
};

// A cache grown past its limit is emptied whole, not trimmed. The test comes before the insert, so
// the layouts can reach 4097 entries.
constexpr std::size_t kLayoutCacheLimit = 4096;
constexpr std::size_t kMeasureCacheLimit = 16384;

} // namespace

struct TextEngine::Impl {
    bool ready = false;
    // Set when Init itself started SDL_ttf, so that Shutdown stops only what was started here.
    bool ownsTtf = false;
    FontLibrary fonts;
    // Shared, so a layout that a caller still holds outlives the emptying of the cache.
    std::unordered_map<std::string, std::shared_ptr<const TextLayout>> layouts;
    std::string layoutKey; // the key being looked up, its buffer reused
    std::unordered_map<std::string, int> measures;

    TTF_Font* Font(int face, int size) { return fonts.Font(face, size); }

    // Width in pixels of a run shaped as a whole, which need not be the sum of its characters'
    // widths. An empty text or a missing face measures 0.
    int Measure(int face, int size, Script::Kind script, bool rtl, const std::string& utf8)
    {
        if (utf8.empty() || face < 0)
            return 0;
        std::string key;
        // The numbers end in colons, script and direction take one character each, and the text
        // comes last, so different runs cannot share a key. Face 2, size 24, Latin, left to right,
        // "Hi" gives "2:24:BLHi".
        key.reserve(utf8.size() + 16);
        key.append(std::to_string(face)).push_back(':');
        key.append(std::to_string(size)).push_back(':');
        key.push_back(static_cast<char>('A' + static_cast<int>(script)));
        key.push_back(rtl ? 'R' : 'L');
        key.append(utf8);
        if (auto it = measures.find(key); it != measures.end())
            return it->second;
        int w = 0, h = 0;
        // Script and direction are set on the font before measuring because they change the
        // shaping. When no font can be prepared the width stays 0, and that is remembered too.
        if (TTF_Font* font = fonts.Prepare(face, size, Script::Name(script), rtl))
            TTF_SizeUTF8(font, utf8.c_str(), &w, &h);
        if (measures.size() > kMeasureCacheLimit)
            measures.clear();
        measures.emplace(std::move(key), w);
        return w;
    }

    std::shared_ptr<TextLayout> Build(const TextRequest& request, const FontChain& chain);
};

namespace {

bool Provides(TextEngine::Impl& impl, int face, int size, char32_t c) { return impl.fonts.Provides(face, size, c); }

// The first face of the chain that has the character; `fallback` (counted as missing unless
// the character is invisible) when none has it.
int ChooseFace(TextEngine::Impl& impl, const FontChain& chain, int size, char32_t c, int fallback, int& missing)
{
    for (int face : chain.faces)
        if (Provides(impl, face, size, c))
            return face;
    // Spaces, the zero-width space and the two direction marks have nothing to show, so a font
    // without them is not a gap worth counting.
    if (!Script::IsSpace(c) && c != U'\u200B' && c != U'\u200E' && c != U'\u200F')
        ++missing;
    return fallback;
}

// Fonts, scripts and bidi levels of one paragraph.
std::vector<CharInfo> Analyse(TextEngine::Impl& impl, const FontChain& chain, int size, const std::u32string& text,
                              const std::vector<std::optional<Color>>& colors, std::size_t from, std::size_t to,
                              int& missing, bool& rightToLeft)
{
    // Set before the early return, so that an empty paragraph counts as left to right. Below,
    // `info` is indexed from the paragraph's start, while `text` and `colors` are indexed from the
    // start of the whole text, hence `from + i`.
    rightToLeft = false;
    const std::size_t n = to - from;
    std::vector<CharInfo> info(n);
    if (n == 0)
        return info;
    // Bidi levels.
    std::vector<FriBidiChar> chars(text.begin() + static_cast<long>(from), text.begin() + static_cast<long>(to));
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n);
    fribidi_get_bidi_types(chars.data(), static_cast<FriBidiStrIndex>(n), types.data());
    fribidi_get_bracket_types(chars.data(), static_cast<FriBidiStrIndex>(n), types.data(), brackets.data());
    // Lets FriBidi take the paragraph's direction from its first strong character; the call below
    // writes the answer back into `base`.
    FriBidiParType base = FRIBIDI_PAR_ON;
    // On failure every character gets level 0 and the text is laid out in reading order.
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), static_cast<FriBidiStrIndex>(n), &base,
                                             levels.data()))
        std::fill(levels.begin(), levels.end(), 0);
    rightToLeft = FRIBIDI_IS_RTL(base);
    // Scripts: common characters take the script of the strong character before them (or after).
    Script::Kind last = Script::Kind::COMMON;
    // In "abc, def" the comma and the space become Latin here, so the text stays one run. Where
    // the level changes, `last` is reset and the neutrals wait for the backward pass.
    for (std::size_t i = 0; i < n; ++i) {
        info[i].level = levels[i];
        info[i].color = colors[from + i];
        const Script::Kind k = Script::Of(text[from + i]);
        info[i].script = k;
        // A neutral between two directions (the space after a Latin word inside Arabic) belongs
        // with what follows it, not with the run before it.
        const bool sameLevel = i == 0 || levels[i] == levels[i - 1];
        if (k != Script::Kind::COMMON)
            last = k;
        else if (last != Script::Kind::COMMON && sameLevel)
            info[i].script = last;
        else
            last = Script::Kind::COMMON;
    }
    // Going backwards, what is still common takes the script of the next strong character. With
    // none after it, it becomes Latin, as does a text of digits alone.
    Script::Kind next = Script::Kind::LATIN;
    for (std::size_t i = n; i-- > 0;) {
        if (Script::Of(text[from + i]) != Script::Kind::COMMON)
            next = info[i].script;
        else if (info[i].script == Script::Kind::COMMON)
            info[i].script = next;
    }
    // Fonts: the first face of the chain with the glyph; common characters and marks stay with
    // the previous character's face when it has them, so runs do not split at spaces.
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = text[from + i];
        const bool common = Script::Of(c) == Script::Kind::COMMON || Script::IsMark(c);
        // The face is kept only within one level, since a change of level starts a new run anyway.
        if (common && i > 0 && info[i - 1].face >= 0 && info[i - 1].level == info[i].level &&
            Provides(impl, info[i - 1].face, size, c)) {
            info[i].face = info[i - 1].face;
            continue;
        }
        // An opening bracket before a word waits here for the word's face, so that both can be
        // drawn as one run.
        if (common && i + 1 < n && info[i + 1].level == info[i].level && Script::Of(text[from + i + 1]) != Script::Kind::COMMON) {
            // Takes the face of the character after it (chosen below) when that face has it.
            info[i].face = -2;
            continue;
        }
        info[i].face = ChooseFace(impl, chain, size, c, i > 0 ? info[i - 1].face : chain.faces.front(), missing);
    }
    // From the end, so that the character after a waiting one has been visited first.
    for (std::size_t i = n; i-- > 0;) {
        if (info[i].face != -2)
            continue;
        const char32_t c = text[from + i];
        info[i].face = -1;
        if (i + 1 < n && info[i + 1].face >= 0 && Provides(impl, info[i + 1].face, size, c)) {
            info[i].face = info[i + 1].face;
            continue;
        }
        info[i].face = ChooseFace(impl, chain, size, c, chain.faces.front(), missing);
    }
    return info;
}

// A run is shaped and drawn in one piece, so everything that the font or the colour depends on
// must agree. Two characters without a tag colour count as the same colour.
bool SameRun(const CharInfo& a, const CharInfo& b)
{
    const bool sameColor = a.color.has_value() == b.color.has_value() && (!a.color || *a.color == *b.color);
    return a.face == b.face && a.script == b.script && a.level == b.level && sameColor;
}

} // namespace

std::shared_ptr<TextLayout> TextEngine::Impl::Build(const TextRequest& request, const FontChain& chain)
{
    auto layout = std::make_shared<TextLayout>();
    // A size of zero or less is laid out at one pixel.
    const int size = std::max(1, request.pixelSize);
    layout->pixelSize = size;
    // Decoded to one element per character, so that the positions below count characters and never
    // cut one in half.
    const RichText::Styled styled = RichText::Parse(Utf8::Decode(request.text), request.richText);
    const std::u32string& text = styled.text;

    // Line metrics: the tallest face of the chain that the text uses (at least the first), by the
    // room each face takes in a line.
    float ascentMax = 0, heightMax = 0;
    auto useFace = [&](int face) {
        const FontLibrary::LineMetrics m = fonts.GetLineMetrics(face, size);
        ascentMax = std::max(ascentMax, static_cast<float>(m.ascent));
        heightMax = std::max(heightMax, static_cast<float>(m.height));
    };
    // Counted even when no character uses it, so that an empty text still has a line height.
    useFace(chain.faces.front());

    struct LogicalLine {
        std::size_t from, to;
        std::vector<CharInfo> info; // for [from, to)
        bool rightToLeft = false;   // of its paragraph
    };
    std::vector<LogicalLine> lines;
    // Without a box width there is nothing to wrap to, whatever the request asks.
    const bool wrap = request.wrap && request.boxWidth > 0.0f;

    std::size_t start = 0;
    // The `<=` lets an empty text, or the end after a last newline, still make a line: "a"
    // followed by a newline gives two lines, the second one empty.
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos)
            end = text.size();
        int missing = 0;
        bool rightToLeft = false;
        std::vector<CharInfo> info = Analyse(*this, chain, size, text, styled.colors, start, end, missing, rightToLeft);
        // Where this paragraph's lines begin, for stamping its direction on them below.
        const std::size_t firstLine = lines.size();
        layout->missingGlyphs += missing;
        for (const auto& ci : info)
            useFace(ci.face);
        // Width of [a, b) of this paragraph, run by run.
        auto width = [&](std::size_t a, std::size_t b) {
            int w = 0;
            std::size_t i = a;
            while (i < b) {
                std::size_t j = i + 1;
                while (j < b && SameRun(info[j - start], info[i - start]))
                    ++j;
                const CharInfo& ci = info[i - start];
                w += Measure(ci.face, size, ci.script, (ci.level & 1) != 0,
                             Utf8::Encode(std::u32string_view(text).substr(i, j - i)));
                i = j;
            }
            return static_cast<float>(w);
        };
        if (!wrap) {
            lines.push_back({start, end, info});
        } else {
            // Break opportunities by the line breaking rules of the text's language: positions
            // where a new line may start.
            std::vector<std::size_t> breaks =
                LineBreaks::Find(std::u32string_view(text).substr(start, end - start), request.language);
            for (std::size_t& b : breaks)
                b += start;
            // The paragraph's end closes the last segment.
            breaks.push_back(end);
            std::vector<std::size_t> strict; // finer places to split a word wider than the box
            bool strictDone = false;
            std::size_t lineStart = start;
            std::size_t bi = 0;
            while (lineStart < end) {
                // Longest run of whole segments that fits (trailing spaces do not count).
                std::size_t fitEnd = lineStart;
                while (bi < breaks.size()) {
                    std::size_t candidate = breaks[bi];
                    // Already behind this line's start; `bi` carries over from line to line and
                    // never goes back.
                    if (candidate <= lineStart) {
                        ++bi;
                        continue;
                    }
                    std::size_t visible = candidate;
                    while (visible > lineStart && Script::IsSpace(text[visible - 1]))
                        --visible;
                    // With a box of 100 and segments ending at widths 40, 85 and 120, fitEnd moves
                    // to the first and then the second. The third fails and stops the loop, and
                    // `bi` stays on it for the next line. A line's first segment is let in even
                    // when too wide, to be split below.
                    if (width(lineStart, visible) <= request.boxWidth || fitEnd == lineStart) {
                        if (width(lineStart, visible) > request.boxWidth && fitEnd == lineStart) {
                            // One segment wider than the box: break it between clusters.
                            std::size_t lo = lineStart + 1, hi = visible, best = lineStart + 1;
                            while (lo <= hi) {
                                const std::size_t mid = (lo + hi) / 2;
                                if (width(lineStart, mid) <= request.boxWidth) {
                                    best = mid;
                                    lo = mid + 1;
                                } else {
                                    hi = mid - 1;
                                }
                            }
                            // Moves the cut past combining marks, which would otherwise open the
                            // next line without their letter.
                            while (best < visible && Script::IsMark(text[best]))
                                ++best;
                            // Rather at the last place the strict rules allow, if one fits.
                            if (!strictDone) {
                                // Found at most once per paragraph, and only when a word has to be
                                // split.
                                strict = LineBreaks::FindStrict(std::u32string_view(text).substr(start, end - start),
                                                                request.language);
                                strictDone = true;
                            }
                            // From the last place to the first, stopping at the first one that
                            // fits: with `best` at 12 and strict places 4, 9 and 15, the line ends
                            // at 9. With none, the cut between clusters stands.
                            for (auto it = strict.rbegin(); it != strict.rend(); ++it) {
                                const std::size_t at = *it + start;
                                if (at <= best && at > lineStart) {
                                    best = at;
                                    break;
                                }
                            }
                            ++layout->brokenWords;
                            // `bi` is not advanced, so the next line tries the rest of the same
                            // word against the same break.
                            fitEnd = best;
                            break;
                        }
                        fitEnd = candidate;
                        ++bi;
                        continue;
                    }
                    break;
                }
                // No break left after the line's start: the line takes the rest, which also makes
                // sure that the loop ends.
                if (fitEnd <= lineStart)
                    fitEnd = end;
                // Spaces at a break belong to neither line: they are cut off here, so that they do
                // not shift centred or right-aligned text, and skipped below before the next line
                // starts.
                std::size_t visible = fitEnd;
                while (visible > lineStart && Script::IsSpace(text[visible - 1]))
                    --visible;
                lines.push_back({lineStart, visible,
                                 std::vector<CharInfo>(info.begin() + static_cast<long>(lineStart - start),
                                                       info.begin() + static_cast<long>(visible - start))});
                lineStart = fitEnd;
                while (lineStart < end && Script::IsSpace(text[lineStart]))
                    ++lineStart;
            }
            // The loop above does not run for an empty paragraph, so its blank line is added here.
            if (start == end)
                lines.push_back({start, end, {}});
        }
        // The direction belongs to the paragraph: a wrapped line with only Latin words inside an
        // Arabic paragraph still starts at the right.
        for (std::size_t li = firstLine; li < lines.size(); ++li)
            lines[li].rightToLeft = rightToLeft;
        // Steps over the newline; after the last paragraph this passes the text's size and ends
        // the loop.
        start = end + 1;
    }

    layout->lineHeight = heightMax * request.lineSpacing;
    // Runs in visual order per line.
    for (const LogicalLine& ll : lines) {
        TextLine line;
        std::size_t i = ll.from;
        while (i < ll.to) {
            // Cut by the same rule as in `width`, so for a wrapped line the measures are usually
            // in the cache already.
            std::size_t j = i + 1;
            while (j < ll.to && SameRun(ll.info[j - ll.from], ll.info[i - ll.from]))
                ++j;
            const CharInfo& ci = ll.info[i - ll.from];
            TextRun run;
            run.text = Utf8::Encode(std::u32string_view(text).substr(i, j - i));
            run.face = ci.face;
            run.script = Script::Name(ci.script);
            run.level = ci.level;
            run.rtl = (ci.level & 1) != 0;
            run.colored = ci.color.has_value();
            if (ci.color)
                run.color = *ci.color;
            run.width = static_cast<float>(Measure(ci.face, size, ci.script, run.rtl, run.text));
            // Lowers smaller faces onto the line's common baseline: with ascentMax 30 and an
            // ascent of 22 the run sits 8 pixels down.
            if (TTF_Font* f = Font(ci.face, size))
                run.y = ascentMax - static_cast<float>(TTF_FontAscent(f));
            line.runs.push_back(std::move(run));
            i = j;
        }
        // Reorder: reverse every sequence of runs at level >= L, from the highest level down to
        // the lowest odd level.
        int maxLevel = 0, minOdd = 1000;
        for (const auto& r : line.runs) {
            maxLevel = std::max(maxLevel, r.level);
            if (r.level & 1)
                minOdd = std::min(minOdd, r.level);
        }
        for (int level = maxLevel; level >= minOdd && level > 0; --level) {
            for (std::size_t a = 0; a < line.runs.size();) {
                if (line.runs[a].level < level) {
                    ++a;
                    continue;
                }
                std::size_t b = a;
                while (b < line.runs.size() && line.runs[b].level >= level)
                    ++b;
                std::reverse(line.runs.begin() + static_cast<long>(a), line.runs.begin() + static_cast<long>(b));
                a = b;
            }
        }
        // Only now, in visual order, do the running widths give the places from left to right.
        float x = 0;
        for (auto& r : line.runs) {
            r.x = x;
            x += r.width;
        }
        line.width = x;
        line.rightToLeft = ll.rightToLeft;
        layout->width = std::max(layout->width, x);
        layout->lines.push_back(std::move(line));
    }
    layout->height = layout->lineHeight * static_cast<float>(layout->lines.size());

    // Alignment inside the box.
    // Left and right mean the start and end of a line: a right-to-left paragraph starts at the right.
    const int a = static_cast<int>(request.alignment);
    // The alignment counts row by row through a 3 × 3 grid: value 5 is column 2 and row 1, so
    // hFracLtr is 1 and vFrac 0.5, the right edge at middle height.
    const float hFracLtr = (a % 3) * 0.5f, vFrac = (a / 3) * 0.5f;
    // A side without a size takes the text's own, so the widest line, or the whole block, is not
    // moved along it.
    const float boxW = request.boxWidth > 0.0f ? request.boxWidth : layout->width;
    const float boxH = request.boxHeight > 0.0f ? request.boxHeight : layout->height;
    // Negative when the text is taller than the box: 60 pixels centred in 40 start at -10 and
    // stick out equally above and below.
    const float top = (boxH - layout->height) * vFrac;
    for (std::size_t li = 0; li < layout->lines.size(); ++li) {
        TextLine& line = layout->lines[li];
        // Mirrored for right to left; centred stays centred.
        const float hFrac = line.rightToLeft ? 1.0f - hFracLtr : hFracLtr;
        // Whole pixels, so that alignment by itself does not put a run between two pixels.
        const float dx = std::round((boxW - line.width) * hFrac);
        line.y = std::round(top + layout->lineHeight * static_cast<float>(li));
        // From here on a run's position is relative to the box and no longer to its line.
        for (auto& r : line.runs) {
            r.x += dx;
            r.y += line.y;
        }
    }
    return layout;
}

TextEngine& TextEngine::Instance()
{
    static TextEngine engine;
    return engine;
}

TextEngine::TextEngine() : m_impl(std::make_unique<Impl>()) {}
TextEngine::~TextEngine() = default;

// May be called again: once ready it returns at once. Ready means that SDL_ttf runs and loading
// was gone through; whether a certain font is there is for HasFont to say.
bool TextEngine::Init()
{
    if (m_impl->ready)
        return true;
    // Something else in the program may have started SDL_ttf already; it is then used but not
    // owned.
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("Fonts: SDL_ttf failed: ") + TTF_GetError());
            return false;
        }
        m_impl->ownsTtf = true;
    }
    m_impl->fonts.Load();
    m_impl->ready = true;
    return true;
}

void TextEngine::Shutdown()
{
    ClearCaches();
    // The fonts must be closed while SDL_ttf still runs, hence before TTF_Quit.
    m_impl->fonts.Close();
    if (m_impl->ownsTtf)
        TTF_Quit();
    // Cleared so that a second Shutdown does not stop SDL_ttf again.
    m_impl->ownsTtf = false;
    m_impl->ready = false;
}

bool TextEngine::IsReady() const { return m_impl->ready; }

bool TextEngine::HasFont(std::string_view name) { return m_impl->ready && m_impl->fonts.Chain(name) != nullptr; }

// Null before Init or when the font has no chain, so callers must check the result.
std::shared_ptr<const TextLayout> TextEngine::LayoutUncached(const TextRequest& request)
{
    if (!m_impl->ready)
        return nullptr;
    auto chain = m_impl->fonts.Chain(request.font, request.language);
    if (!chain)
        return nullptr;
    return m_impl->Build(request, *chain);
}

std::shared_ptr<const TextLayout> TextEngine::Layout(const TextRequest& request)
{
    if (!m_impl->ready)
        return nullptr;
    // The key names each part of the request that changes the result, with the free text last. Box
    // sizes are rounded to quarter pixels and the spacing to hundredths, so widths of 100 and
    // 100.1 share the layout that was built first.
    std::string& key = m_impl->layoutKey;
    key.clear();
    key.append(request.font).push_back('\x1f');
    key.append(std::to_string(request.pixelSize)).push_back('\x1f');
    key.append(std::to_string(static_cast<int>(std::lround(request.boxWidth * 4)))).push_back('\x1f');
    key.append(std::to_string(static_cast<int>(std::lround(request.boxHeight * 4)))).push_back('\x1f');
    key.push_back(static_cast<char>('a' + static_cast<int>(request.alignment)));
    key.push_back(request.richText ? 'r' : 'p');
    key.push_back(request.wrap ? 'w' : 'n');
    key.append(std::to_string(static_cast<int>(std::lround(request.lineSpacing * 100)))).push_back('\x1f');
    key.append(request.language).push_back('\x1f');
    key.append(request.text);
    if (auto it = m_impl->layouts.find(key); it != m_impl->layouts.end())
        return it->second;
    auto layout = LayoutUncached(request);
    // A failure is not remembered; the next call tries again.
    if (!layout)
        return nullptr;
    if (m_impl->layouts.size() > kLayoutCacheLimit)
        m_impl->layouts.clear();
    // Stores a copy of the key, so the shared buffer keeps its room for the next lookup.
    m_impl->layouts.emplace(key, layout);
    return layout;
}

// Hands out the font as an untyped pointer, prepared by the same call that Measure uses, so that a
// run is drawn with the shaping it was measured with.
void* TextEngine::PrepareFont(int face, int pixelSize, const std::string& script, bool rtl)
{
    return m_impl->fonts.Prepare(face, pixelSize, script.c_str(), rtl);
}

std::string TextEngine::DescribeFace(int face) const { return m_impl->fonts.DescribeFace(face); }

std::size_t TextEngine::GetOpenFontCount() const { return m_impl->fonts.GetOpenCount(); }

// Both go together, since layouts are built from the measured widths.
void TextEngine::ClearCaches()
{
    m_impl->layouts.clear();
    m_impl->measures.clear();
}

// The caches go first, as their entries name faces of the old set. A layout that a caller still
// holds keeps its old face numbers and has to be asked for again.
void TextEngine::ReloadFonts()
{
    if (!m_impl->ready)
        return;
    ClearCaches();
    m_impl->fonts.Close();
    m_impl->fonts.Load();
}

} // namespace Engine
