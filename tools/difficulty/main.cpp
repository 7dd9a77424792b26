// Measures how hard every shipped level is and draws the figures as a chart.
//   difficulty [--assets DIR] [--out FIGURES.csv] [--chart CHART.png] [--title TEXT] [--runs N]
//              [--threads N] [--from FIGURES.csv] [--no-hidden]
// --from draws the chart of figures written before instead of measuring; --no-hidden measures the
// boards as if no ball started hidden (the board's own difficulty, which the level curve sorts by).
#include "Chart.h"
#include "Difficulty.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// A file that cannot be opened gives an empty text and no exception, so failure shows only when
// the caller parses the result.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Map {
    int hidden = 0;
    LevelGen::Board board;
};

// Levels count from 1 and the first missing number ends the search, so files after a gap are not
// read. Index i in the result is level i + 1.
std::vector<Map> ReadMaps(const std::filesystem::path& assets)
{
    std::vector<Map> maps;
    const auto folder = assets / "Table" / "Output";
    for (int level = 1;; ++level) {
        char name[32];
        std::snprintf(name, sizeof name, "level_%04d.json", level);
        if (!std::filesystem::exists(folder / name))
            break;
        // Made outside the try and added after the catch, so an unreadable level still takes its
        // place and the later ones keep their numbers.
        Map map;
        try {
            const auto json = nlohmann::json::parse(ReadFile(folder / name));
            map.hidden = json.at("h").get<int>();
            // A missing key or wrong type throws and is reported below, but rows of a wrong size
            // only give an empty board, without a message.
            map.board = LevelGen::BoardFromRows(json.at("b").get<std::vector<std::vector<int32_t>>>());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", name, e.what());
        }
        maps.push_back(std::move(map));
    }
    return maps;
}

} // namespace

// Returns 2 for a bad command line, 1 when there are no levels or an output cannot be written, and
// 0 otherwise.
int main(int argc, char** argv)
{
    std::filesystem::path assets = "assets";
    std::string out, chart, from, title = "LEVEL DIFFICULTY";
    int threads = 4;
    bool noHidden = false;
    LevelGen::MeasureOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Handled before the check for a following argument, as this is the one option without a
        // value.
        if (flag == "--no-hidden") {
            noHidden = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n", flag.c_str());
            return 2;
        }
        // Moves i past the value, so that the loop does not take it for the next option.
        const std::string value = argv[++i];
        try {
            if (flag == "--assets")
                assets = value;
            else if (flag == "--out")
                out = value;
            else if (flag == "--chart")
                chart = value;
            else if (flag == "--title")
                title = value;
            else if (flag == "--from")
                from = value;
            else if (flag == "--runs")
                options.runs = std::stoi(value);
            else if (flag == "--threads")
                threads = std::max(1, std::stoi(value));
            else {
                std::fprintf(stderr, "unknown option %s\n", flag.c_str());
                return 2;
            }
        } catch (const std::exception&) {
            std::fprintf(stderr, "%s needs a number, not %s\n", flag.c_str(), value.c_str());
            return 2;
        }
    }

    std::vector<LevelGen::LevelFigures> table;
    if (!from.empty()) {
        table = LevelGen::ParseFiguresTable(ReadFile(from));
    } else {
        const auto start = std::chrono::steady_clock::now();
        const std::vector<Map> maps = ReadMaps(assets);
        // Sized before any thread starts, so that the vector never moves while the threads write
        // to it. Each thread writes only the elements whose index it drew, so no lock is needed.
        table.resize(maps.size());
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            // The atomic increment hands each index to one thread. Levels are drawn one at a time,
            // so a slow one does not hold up a fixed share of the others. Each thread stops at its
            // first index past the end.
            for (std::size_t i = next++; i < maps.size(); i = next++)
                table[i] = LevelGen::MeasureLevel(static_cast<int>(i + 1), maps[i].board, noHidden ? 0 : maps[i].hidden, options);
        };
        std::vector<std::thread> pool;
        // Starts at 1 because the main thread works too: --threads 4 starts three more.
        for (int t = 1; t < threads; ++t)
            pool.emplace_back(work);
        work();
        // The table may be read only after every thread has been joined.
        for (auto& thread : pool)
            thread.join();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Goes to stderr so that stdout holds nothing but the table and can be redirected.
        std::fprintf(stderr, "%zu levels measured in %.1f s\n", table.size(), seconds);
    }
    if (table.empty()) {
        std::fprintf(stderr, "no levels\n");
        return 1;
    }
    const std::string text = LevelGen::FormatFiguresTable(table);
    // The table goes to the --out file if one is named, otherwise to stdout, but only when it was
    // measured: --from without --out prints nothing, as the figures already exist as a file.
    if (!out.empty()) {
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file)
            return 1;
    } else if (from.empty()) {
        std::fputs(text.c_str(), stdout);
    }
    // The chart is drawn only when a path was given, since && skips the right side otherwise.
    if (!chart.empty() && !DrawDifficultyChart(table, title).WritePng(chart)) {
        std::fprintf(stderr, "cannot write %s\n", chart.c_str());
        return 1;
    }
    return 0;
}
