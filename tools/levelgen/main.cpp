// Writes the level set: Table/Output/level_NNNN.json and Table/level.json under the asset folder.
//   levelgen [--seed N] [--count N] [--threads N] [--assets DIR]
#include "Generator.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Binary mode keeps line ends as "\n" on every platform. If the file cannot be opened, the stream
// stays failed and the result is false.
bool WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    LevelGen::GeneratorOptions options;
    options.threads = 8;
    std::filesystem::path assets = "assets";
    // The program name counts in argc, so complete flag and value pairs make it odd; an even count
    // means a flag lacks its value.
    if (argc % 2 == 0) {
        std::fprintf(stderr, "usage: levelgen [--seed N] [--count N] [--threads N] [--assets DIR]\n");
        return 2;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        // The number conversions throw on text without a leading number and on values out of
        // range; both end in the message below.
        try {
            if (flag == "--seed")
                options.seed = std::stoull(value);
            else if (flag == "--count")
                options.count = std::stoi(value);
            else if (flag == "--threads")
                options.threads = std::stoi(value);
            else if (flag == "--assets")
                assets = value;
            else {
                std::fprintf(stderr, "unknown option %s\n", flag.c_str());
                return 2;
            }
        } catch (const std::exception&) {
            std::fprintf(stderr, "%s needs a number, not %s\n", flag.c_str(), value.c_str());
            return 2;
        }
    }
    options.progress = [](int done) { std::fprintf(stderr, "%d levels\n", done); };
    const auto start = std::chrono::steady_clock::now();
    // All levels are made before the old maps are removed, so an exception during generation
    // leaves the folder untouched.
    const auto levels = LevelGen::GenerateLevels(options);
    const auto output = assets / "Table" / "Output";
    std::filesystem::create_directories(output);
    // Remove maps beyond the new count: every file in the folder counts as a level.
    for (const auto& entry : std::filesystem::directory_iterator(output))
        if (entry.path().extension() == ".json")
            std::filesystem::remove(entry.path());
    std::string table = "[\n";
    for (const auto& level : levels) {
        // The ordered type writes keys in the order they are added, where the plain json type
        // would sort them.
        nlohmann::ordered_json map;
        map["l"] = level.level;
        map["m"] = static_cast<int>(level.solution.size());
        map["h"] = level.hidden;
        map["b"] = LevelGen::RowsFromBoard(level.board);
        char name[32];
        // Pads to at least four digits: level 7 becomes level_0007.json, and larger numbers simply
        // grow longer. Even the longest int fits in 32 characters.
        std::snprintf(name, sizeof name, "level_%04d.json", level.level);
        if (!WriteFile(output / name, map.dump() + "\n")) {
            std::fprintf(stderr, "cannot write %s\n", name);
            return 1;
        }
        table += "{\"index\":" + std::to_string(level.level) + "}";
        // JSON allows no comma after the last entry. The address comparison finds that entry
        // because the loop holds references into the vector.
        table += &level == &levels.back() ? "\n" : ",\n";
    }
    table += "]\n";
    // Written after the maps, so a failed map write ends the program before the table lists it.
    if (!WriteFile(assets / "Table" / "level.json", table))
        return 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The cast matches %llu, as uint64_t is a different type on some platforms.
    std::fprintf(stderr, "%zu levels in %.1f s (seed %llu)\n", levels.size(), seconds, static_cast<unsigned long long>(options.seed));
    return 0;
}
