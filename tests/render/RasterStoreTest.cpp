// The raster store: a raster written is read back as it was; a file damaged, cut short, grown or
// made for another picture or size is ignored with a log line and never read into the picture;
// the files a start did not use are removed when it finishes. Through the backend, the first
// frame drawn from the store is the same picture as the one rasterised.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "RenderTestSupport.h"
#include "engine/backend/RasterStore.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace {

namespace fs = std::filesystem;
using Engine::RasterStore;

class RasterStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("ballpour_rasters_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        for (std::size_t i = 0; i < m_pixels.size(); ++i)
            m_pixels[i] = static_cast<std::uint32_t>(i * 0x9E3779B9u);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Reads `key` from a fresh store over the folder; the pixels read, empty when refused.
    std::vector<std::uint32_t> Read(const RasterStore::Key& key)
    {
        RasterStore store(m_dir);
        std::vector<std::uint32_t> out;
        const bool ok = store.Load(key, [&](int w, int h) {
            out.assign(static_cast<std::size_t>(w) * h, 0);
            return out.data();
        });
        return ok ? out : std::vector<std::uint32_t>{};
    }
    void Write(const RasterStore::Key& key)
    {
        RasterStore store(m_dir);
        store.Save(key, m_pixels.data(), kWidth, kHeight, kWidth * 4);
    }
    fs::path FileOf(const RasterStore::Key& key) const { return m_dir / RasterStore::FileName(key); }

    static constexpr int kWidth = 13, kHeight = 7;
    fs::path m_dir;
    std::array<std::uint32_t, kWidth * kHeight> m_pixels{};
    const RasterStore::Key m_key{RasterStore::HashContent("<svg/>"), 13, 8};
};

TEST_F(RasterStoreTest, WrittenRasterComesBackAsItWas)
{
    Write(m_key);
    const auto read = Read(m_key);
    ASSERT_EQ(read.size(), m_pixels.size());
    EXPECT_TRUE(std::equal(read.begin(), read.end(), m_pixels.begin()));
    // Rows further apart than their width are written as rows of the picture.
    std::vector<std::uint32_t> padded(static_cast<std::size_t>(kWidth + 3) * kHeight, 0xDEADBEEFu);
    for (int y = 0; y < kHeight; ++y)
        std::copy_n(m_pixels.begin() + y * kWidth, kWidth, padded.begin() + y * (kWidth + 3));
    const RasterStore::Key other{m_key.content, 40, 40};
    RasterStore(m_dir).Save(other, padded.data(), kWidth, kHeight, (kWidth + 3) * 4);
    const auto rows = Read(other);
    ASSERT_EQ(rows.size(), m_pixels.size());
    EXPECT_TRUE(std::equal(rows.begin(), rows.end(), m_pixels.begin()));
    EXPECT_FALSE(fs::exists(FileOf(m_key).string() + ".part"));
}

TEST_F(RasterStoreTest, UnsoundFilesAreIgnoredAndLogged)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
    };
    const Case cases[] = {
        {"a pixel changed", [](const fs::path& p) {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(-5, std::ios::end);
             f.put('\x5A');
         }},
        {"cut short", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - 4); }},
        {"cut inside the header", [](const fs::path& p) { fs::resize_file(p, 10); }},
        {"grown", [](const fs::path& p) { std::ofstream(p, std::ios::app | std::ios::binary) << "more"; }},
        {"empty", [](const fs::path& p) { std::ofstream(p, std::ios::trunc); }},
        {"another format", [](const fs::path& p) {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.put('X');
         }},
        {"a size beyond reason", [](const fs::path& p) {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(32); // the raster's own width
             const std::int32_t huge = 1 << 20;
             f.write(reinterpret_cast<const char*>(&huge), sizeof huge);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(m_key);
        c.spoil(FileOf(m_key));
        Engine::Log::Capture log;
        EXPECT_TRUE(Read(m_key).empty());
        EXPECT_TRUE(log.Contains("is ignored")) << c.name;
    }
    // A file made for another picture, or the same picture at another size, under this key's name.
    for (const RasterStore::Key& stale : {RasterStore::Key{m_key.content + 1, 13, 8}, RasterStore::Key{m_key.content, 12, 8}}) {
        fs::create_directories(m_dir);
        RasterStore(m_dir).Save(stale, m_pixels.data(), kWidth, kHeight, kWidth * 4);
        fs::rename(FileOf(stale), FileOf(m_key));
        Engine::Log::Capture log;
        EXPECT_TRUE(Read(m_key).empty());
        EXPECT_TRUE(log.Contains("another picture or size"));
    }
    // No file yet: nothing to say.
    fs::remove(FileOf(m_key));
    Engine::Log::Capture quiet;
    EXPECT_TRUE(Read(m_key).empty());
    EXPECT_FALSE(quiet.Contains("Raster cache"));
}

TEST_F(RasterStoreTest, FinishKeepsOnlyWhatThisStartUsed)
{
    const RasterStore::Key old{m_key.content ^ 7, 5, 5};
    Write(old);
    Write(m_key);
    std::ofstream(m_dir / "left.part") << "half";
    RasterStore store(m_dir);
    std::vector<std::uint32_t> out;
    ASSERT_TRUE(store.Load(m_key, [&](int w, int h) {
        out.assign(static_cast<std::size_t>(w) * h, 0);
        return out.data();
    }));
    store.Finish();
    EXPECT_TRUE(fs::exists(FileOf(m_key)));
    EXPECT_FALSE(fs::exists(FileOf(old)));
    EXPECT_FALSE(fs::exists(m_dir / "left.part"));
    // Finished: neither reads nor writes.
    EXPECT_FALSE(store.IsActive());
    EXPECT_FALSE(store.Load(m_key, [&](int, int) { return out.data(); }));
}

TEST_F(RasterStoreTest, FirstFrameFromTheStoreIsThePictureRasterised)
{
    auto firstFrame = [&](std::vector<std::uint32_t>& pixels) {
        Engine::Resources::SetRoots({RenderTest::AssetsDir()});
        Engine::Sprites::ClearCache();
        Engine::Backend backend;
        Engine::BackendOptions o;
        o.headless = true;
        o.width = 360;
        o.height = 640;
        o.rasterCacheDir = m_dir.string();
        ASSERT_TRUE(backend.Init(o));
        Engine::World world;
        Engine::SceneObject::Create("Camera")->AddComponent<Engine::Camera>()->m_orthographicSize = 3.2f;
        for (const char* name : {"bottle/bottle1", "ball/ball4", "ui/title_logo"}) {
            auto* obj = Engine::SceneObject::Create(name);
            obj->AddComponent<Engine::SpriteRenderer>()->SetSprite(name);
        }
        world.Step(1.0 / 60.0);
        backend.Render(world);
        int w = 0, h = 0;
        ASSERT_TRUE(backend.ReadPixels(pixels, w, h));
        backend.Present();
        backend.Shutdown();
    };
    std::vector<std::uint32_t> rasterised, stored;
    firstFrame(rasterised);
    const auto files = std::distance(fs::directory_iterator(m_dir), fs::directory_iterator());
    EXPECT_EQ(files, 3);
    Engine::Log::Capture log;
    firstFrame(stored);
    EXPECT_FALSE(log.Contains("Raster cache"));
    EXPECT_TRUE(stored == rasterised);
    // A damaged file is rasterised again: the same picture still.
    const fs::path one = fs::directory_iterator(m_dir)->path();
    fs::resize_file(one, fs::file_size(one) - 1);
    std::vector<std::uint32_t> mended;
    firstFrame(mended);
    EXPECT_TRUE(log.Contains("is ignored"));
    EXPECT_TRUE(mended == rasterised);
}

} // namespace
