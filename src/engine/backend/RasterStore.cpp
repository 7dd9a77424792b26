/*
 * Keeps rasterised pictures on disk, one file for each content hash and asked size. Load checks a
 * file's header, reads the pixels into memory obtained from the caller's allocate and verifies
 * their checksum; Save writes the same layout. Both note the file name in m_used, and Finish
 * deletes whatever else lies in the folder. Finish also clears m_active, after which Load and Save
 * return at once, so it belongs after the last use of the store.
 */
#include "engine/backend/RasterStore.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {
namespace {

constexpr std::array<char, 8> kMagic{'B', 'P', 'R', 'A', 'S', 'T', 'E', 'R'};
// Load refuses a file with another version, so raise this when the header, the checksum or the
// meaning of the pixels changes.
constexpr std::uint32_t kVersion = 1;
// Applied when saving and when loading; it caps a file's pixels at 8192 · 8192 · 4 bytes, 256 MiB.
constexpr int kLargestSide = 8192;

// The header in front of the pixels, written as it lies in memory (the files are this machine's own).
struct Header {
    std::array<char, 8> magic = kMagic;
    std::uint32_t version = kVersion;
    std::uint32_t headerSize = sizeof(Header);
    std::uint64_t content = 0;
    // The size in the key, kept apart from the real size of the pixels below, which may differ
    // from it.
    std::int32_t askedWidth = 0;
    std::int32_t askedHeight = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint64_t checksum = 0;
};

// unique_ptr does not call its deleter for a null pointer, so a failed fopen needs no special
// case.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

RasterStore::RasterStore(std::filesystem::path folder) : m_folder(std::move(folder)) {}

std::uint64_t RasterStore::HashContent(std::string_view bytes)
{
    std::uint64_t h = 0xCBF29CE484222325ull; // FNV-1a
    // The cast keeps bytes from 0x80 up from being sign-extended into the upper bits where char is
    // signed.
    for (const char c : bytes)
        h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    return h ^ bytes.size();
}

std::uint64_t RasterStore::Checksum(const std::uint32_t* pixels, std::size_t count)
{
    // Two pixels at a time through a multiply and a rotation: every bit of every pixel counts.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ count;
    std::size_t i = 0;
    for (; i + 1 < count; i += 2) {
        const std::uint64_t word = (std::uint64_t(pixels[i + 1]) << 32) | pixels[i];
        h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    // An odd count leaves one pixel over: with five, the loop takes 0 with 1 and 2 with 3, and
    // pixel 4 is mixed in here.
    if (i < count)
        h = (h ^ pixels[i]) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 32);
}

// Content 0x1F asked for at 64 by 32 gives "000000000000001f-64x32.raster". The longest possible
// name has 47 characters, so the buffer suffices.
std::string RasterStore::FileName(const Key& key)
{
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.raster", static_cast<unsigned long long>(key.content), key.width,
                  key.height);
    return name;
}

bool RasterStore::Load(const Key& key, const Allocate& allocate)
{
    if (!m_active)
        return false;
    const std::string name = FileName(key);
    // Noted before the file is opened, so Finish keeps the name whether or not the load succeeds.
    m_used.insert(name);
    const std::filesystem::path path = m_folder / name;
    File file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return false; // not made yet
    auto refuse = [&](const char* why) {
        Log::Warning("Raster cache: " + path.string() + " is ignored (" + why + ")");
        return false;
    };
    Header h;
    if (std::fread(&h, sizeof h, 1, file.get()) != 1)
        return refuse("cut short");
    if (h.magic != kMagic || h.version != kVersion || h.headerSize != sizeof(Header))
        return refuse("not a raster of this version");
    if (h.content != key.content || h.askedWidth != key.width || h.askedHeight != key.height)
        return refuse("made for another picture or size");
    // Checked before the sizes are multiplied or passed to allocate, so a damaged header cannot
    // ask for a huge buffer.
    if (h.width <= 0 || h.height <= 0 || h.width > kLargestSide || h.height > kLargestSide)
        return refuse("implausible size");
    const std::size_t count = static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.height);
    // Called with the stored size, not the asked one. A later refusal can leave this memory partly
    // or wrongly filled, so its contents count only when Load returns true.
    std::uint32_t* pixels = allocate(h.width, h.height);
    if (!pixels)
        return false;
    if (std::fread(pixels, sizeof(std::uint32_t), count, file.get()) != count)
        return refuse("cut short");
    // The file must end exactly after its pixels; one byte more and it is refused.
    if (std::fgetc(file.get()) != EOF)
        return refuse("longer than its pixels");
    if (Checksum(pixels, count) != h.checksum)
        return refuse("its pixels do not match their checksum");
    return true;
}

void RasterStore::Save(const Key& key, const std::uint32_t* pixels, int width, int height, int pitch)
{
    // The size limits match those in Load, so no file is written that Load would refuse for its
    // size.
    if (!m_active || !pixels || width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide || pitch < width * 4)
        return;
    const std::string name = FileName(key);
    m_used.insert(name);
    std::error_code ec;
    if (!m_folderMade) {
        std::filesystem::create_directories(m_folder, ec);
        m_folderMade = true;
    }
    Header h;
    h.content = key.content;
    h.askedWidth = key.width;
    h.askedHeight = key.height;
    h.width = width;
    h.height = height;
    // The checksum runs over the rows as they are written, one after another.
    std::uint64_t checksum = 0;
    if (pitch == width * 4) {
        checksum = Checksum(pixels, static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    } else {
        // Checksum pairs pixels across row ends (at width 3, the last pixel of one row goes with
        // the first of the next), so padded rows are packed together first. Summing them row by
        // row would not match what Load computes.
        std::vector<std::uint32_t> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y)
            std::memcpy(rows.data() + static_cast<std::size_t>(y) * width,
                        reinterpret_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch, width * 4u);
        checksum = Checksum(rows.data(), rows.size());
    }
    h.checksum = checksum;
    // Written beside its place and moved there whole, so a run stopped midway leaves no half file.
    const std::filesystem::path path = m_folder / name, part = m_folder / (name + ".part");
    bool ok = false;
    if (File file{std::fopen(part.c_str(), "wb")}) {
        ok = std::fwrite(&h, sizeof h, 1, file.get()) == 1;
        for (int y = 0; ok && y < height; ++y)
            ok = std::fwrite(reinterpret_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch, 4,
                             static_cast<std::size_t>(width), file.get()) == static_cast<std::size_t>(width);
        // release() hands the file over so that FileCloser does not close it a second time. fclose
        // stands before the && so that it runs even after a failed write, and its own failure
        // counts as well.
        ok = std::fclose(file.release()) == 0 && ok;
    }
    if (ok) {
        // The rename comes after the close, when the contents have been handed over in full, and
        // takes the place of an earlier file of that name.
        std::filesystem::rename(part, path, ec);
        ok = !ec;
    }
    if (!ok) {
        std::filesystem::remove(part, ec);
        // The part file is removed after each failure, but the warning appears once per store.
        if (!m_writeFailed)
            Log::Warning("Raster cache: cannot write " + path.string() + " (later failures are not logged)");
        m_writeFailed = true;
    }
}

void RasterStore::Finish()
{
    if (!m_active)
        return;
    m_active = false;
    std::error_code ec;
    // A folder that does not exist sets ec, and the loop ends without doing anything.
    for (auto it = std::filesystem::directory_iterator(m_folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // m_used holds final names, so ".part" files left by an interrupted run go too. So does
        // anything else put here, which means the folder must belong to the store alone.
        if (!m_used.count(name)) {
            // A separate error code, so that one file that cannot be removed does not end the loop
            // through ec.
            std::error_code removed;
            std::filesystem::remove(it->path(), removed);
        }
    }
    m_used.clear();
}

} // namespace Engine
