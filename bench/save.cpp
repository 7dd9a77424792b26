// Full save and load of a big profile: 3,000 level records with every other record filled.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "data/runtime/Data.h"
#include "data/save/Save.h"
#include "data/table/Table.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "data/runtime/DataLevel.h"

namespace {

// One big profile is built on first use and shared by every benchmark here, through the global
// Table, Save and Data state and the one preference store. Each benchmark calls Profile() before
// its loop, so the costly build stays out of the timed iterations. Because the state is shared, a
// benchmark has to leave it usable for the next one.
constexpr int LevelCount = 3000;

// A store in a temporary folder holding a big saved profile, and tables sized to match.
struct BigProfile {
    std::filesystem::path dir;

    BigProfile()
    {
        Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
        dir = std::filesystem::temp_directory_path() / "ballpour-bench-save";
        // The folder name is the same on every run, so leftovers of an interrupted run must go
        // before the store opens.
        std::filesystem::remove_all(dir);
        Engine::PreferenceStore::Instance().Open(dir / "prefs");
        // A catalogue of 3,000 levels: the release maps, topped up with empty map files when the
        // assets hold fewer (the catalogue counts map resources, it reads none).
        const auto assets = std::filesystem::path(BALLPOUR_SOURCE_DIR) / "assets";
        Engine::Resources::SetRoots({assets});
        // Only the assets folder is a root at this point, so this counts the shipped maps alone.
        // With 2,990 of them, missing is 10 and extra_1.json to extra_10.json are written; at zero
        // or below, no second root is needed.
        const int missing = LevelCount - Engine::Resources::CountTexts("Table/Output");
        if (missing > 0) {
            std::filesystem::create_directories(dir / "maps" / "Table" / "Output");
            for (int i = 1; i <= missing; ++i)
                std::ofstream(dir / "maps" / "Table" / "Output" / ("extra_" + std::to_string(i) + ".json")) << "{}";
            Engine::Resources::SetRoots({assets, dir / "maps"});
        }
        Table::LoadData();
        // Must follow Table::LoadData: the level rows are replaced by 3,000 default ones, while
        // the skins below are added to whatever is there.
        Table::Level::tableLevels.assign(LevelCount, TableLevel{});
        for (int i = 0; i < 30; ++i) {
            Table::Skin::tableBottleSkin.push_back({i, i * 10, 100});
            Table::Skin::tableCapSkin.push_back({i, i * 10, 100});
            Table::Skin::tableBGSkin.push_back({i, 0, 100});
        }
        Save::LoadData();
        for (int level = 1; level <= LevelCount; ++level) {
            SaveLevel& record = Save::Level::GetSaveLevel(level);
            // Levels 1 to 2,499 are complete and 2,500 to 3,000 open. The figures vary with the
            // level: 2,500 gets i = 100, m = 30 and t = 100.
            record.state = level < 2500 ? LOCK_STATE::COMPLETE : LOCK_STATE::OPEN;
            record.i = 100 + level % 50;
            record.m = 20 + level % 30;
            record.t = 30 + level % 90;
        }
        // 300 pass records, with getFree set on the even half.
        for (int k = 0; k < LevelCount / 10; ++k)
            Save::Pass::GetSavePass(k).getFree = k % 2 == 0;
        Save::UserData::userSave.gem = 123456;
        Data::LoadData();
        // Saved last, once all records are filled, so the stored profile is the full one.
        Save::SaveData();
    }
    ~BigProfile()
    {
        Engine::PreferenceStore::Instance().Close();
        std::filesystem::remove_all(dir);
    }
};

BigProfile& Profile()
{
    // Built by the first benchmark that runs, whichever the filter picks, and destroyed at program
    // exit, which closes the store and deletes the folder.
    static BigProfile profile;
    return profile;
}

void BM_SaveWithoutFlush(benchmark::State& state)
{
    Profile();
    for (auto _ : state)
        Save::WriteData();
}
BENCHMARK(BM_SaveWithoutFlush)->Unit(benchmark::kMillisecond);

void BM_SaveWithFlush(benchmark::State& state)
{
    Profile();
    for (auto _ : state)
        Save::SaveData();
}
BENCHMARK(BM_SaveWithFlush)->Unit(benchmark::kMillisecond);

void BM_LoadSavesAndBuildRecords(benchmark::State& state)
{
    Profile();
    for (auto _ : state) {
        Save::LoadData();
        Data::LoadData();
    }
    state.counters["levels"] = static_cast<double>(Data::Level::levelDatas.size());
}
BENCHMARK(BM_LoadSavesAndBuildRecords)->Unit(benchmark::kMillisecond);

void BM_SaveLoadDataOnly(benchmark::State& state)
{
    Profile();
    for (auto _ : state)
        Save::LoadData();
    // Untimed: rebuilds the runtime records from the saves just reloaded, so the next benchmark
    // finds the two in step.
    Data::LoadData();
}
BENCHMARK(BM_SaveLoadDataOnly)->Unit(benchmark::kMillisecond);

void BM_DataLoadDataOnly(benchmark::State& state)
{
    Profile();
    for (auto _ : state)
        Data::LoadData();
}
BENCHMARK(BM_DataLoadDataOnly)->Unit(benchmark::kMillisecond);

void BM_CloudPayloadRoundTrip(benchmark::State& state)
{
    Profile();
    size_t bytes = 0;
    for (auto _ : state) {
        const auto payload = Save::GetCloudSaveData();
        Save::LoadCloud(payload);
        // Overwritten rather than summed, so the counter is the size of one payload whatever the
        // number of iterations.
        bytes = payload.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CloudPayloadRoundTrip)->Unit(benchmark::kMillisecond);

} // namespace
