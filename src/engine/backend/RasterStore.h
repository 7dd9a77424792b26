#pragma once
// Rasters of vector pictures kept on disk between runs, so that the pictures of the first frame
// are read rather than rasterised again. A raster is keyed by the picture file's content and the
// size asked for; each file holds its key and a checksum of its pixels, and a file that is
// damaged, cut short or for another key is logged and ignored, never drawn. The store serves the
// start of a run only: `Finish` (after the first frame is shown) removes the files that this start
// did not use and stops it, so the folder holds one start's pictures. No SDL in here.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace Engine {

class RasterStore {
public:
    struct Key {
        std::uint64_t content = 0; // HashContent of the picture file
        int width = 0;             // the size asked of the rasteriser
        int height = 0;
    };
    // Where a raster of width × height is read to: rows of width pixels one after another (0xAARRGGBB),
    // or null when there is no room.
    using Allocate = std::function<std::uint32_t*(int width, int height)>;

    explicit RasterStore(std::filesystem::path folder);

    static std::uint64_t HashContent(std::string_view bytes);
    static std::uint64_t Checksum(const std::uint32_t* pixels, std::size_t count);
    static std::string FileName(const Key& key);

    bool IsActive() const { return m_active; }
    // Reads the raster of `key` into what `allocate` gives; false when there is none or it is not
    // sound (logged once per file).
    bool Load(const Key& key, const Allocate& allocate);
    // Writes a raster of `key` (rows `pitch` bytes apart); a failure is logged and leaves no file.
    void Save(const Key& key, const std::uint32_t* pixels, int width, int height, int pitch);
    void Finish();

private:
    std::filesystem::path m_folder;
    std::unordered_set<std::string> m_used;
    bool m_active = true;
    bool m_folderMade = false;
    bool m_writeFailed = false;
};

} // namespace Engine
