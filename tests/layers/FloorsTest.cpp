// The folders of src/ stand in floors (src/README.md lists them, bottom first): a file includes only
// files of its own folder and of the folders below. The check reads the includes of every source
// file, so an include that runs up a floor fails here with its file and line, and so does a folder
// of src/ that the list does not place. It also prints the arrows between the folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "../support/TextFile.h"

namespace {

namespace fs = std::filesystem;

// The floors named in a README: lines "N. `name/` — ...", in order.
std::vector<std::string> ReadFloors(const fs::path& readme)
{
    std::ifstream in(readme);
    static const std::regex item(R"(^\s*\d+\.\s+`([A-Za-z0-9_]+)/`)");
    std::vector<std::string> floors;
    std::string line;
    while (std::getline(in, line)) {
        std::smatch match;
        if (std::regex_search(line, match, item))
            floors.push_back(match[1].str());
    }
    return floors;
}

struct Include {
    std::string file; // relative to the root
    int line = 0;
    std::string from, to; // folders
    std::string target;   // the included path, relative to the root
};

// The first folder of a path relative to the root ("" for a file directly in it).
std::string FolderOf(const fs::path& relative)
{
    auto it = relative.begin();
    if (it == relative.end() || std::next(it) == relative.end())
        return {};
    return it->string();
}

// Every quoted include of a source file below `root` that names a file below `root` (looked up
// beside the including file first, then from the root).
std::vector<Include> ReadIncludes(const fs::path& root)
{
    static const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        const fs::path relative = fs::relative(entry.path(), root);
        std::ifstream in(entry.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::smatch match;
            if (!std::regex_search(line, match, include))
                continue;
            fs::path target = (relative.parent_path() / match[1].str()).lexically_normal();
            if (!fs::exists(root / target))
                target = fs::path(match[1].str()).lexically_normal();
            if (!fs::exists(root / target))
                continue; // a system or generated header
            found.push_back({relative.generic_string(), number, FolderOf(relative), FolderOf(target), target.generic_string()});
        }
    }
    return found;
}

struct FloorReport {
    std::vector<std::string> faults;
    std::map<std::pair<std::string, std::string>, int> arrows;
};

FloorReport CheckFloors(const fs::path& root, const std::vector<std::string>& floors)
{
    FloorReport report;
    std::map<std::string, int> level;
    for (std::size_t i = 0; i < floors.size(); ++i)
        level[floors[i]] = static_cast<int>(i);
    for (const auto& entry : fs::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && !level.count(name))
            report.faults.push_back("folder " + name + "/ stands on no floor of the list");
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            report.faults.push_back(name + " stands outside every floor");
    }
    for (const Include& inc : ReadIncludes(root)) {
        if (inc.from == inc.to || inc.from.empty() || inc.to.empty())
            continue;
        ++report.arrows[{inc.from, inc.to}];
        const auto from = level.find(inc.from), to = level.find(inc.to);
        if (from != level.end() && to != level.end() && to->second > from->second)
            report.faults.push_back(inc.file + ":" + std::to_string(inc.line) + " includes " + inc.target + ", a floor up (" +
                                    inc.from + " -> " + inc.to + ")");
    }
    return report;
}

// SDL is included by the engine's backend alone.
std::vector<std::string> FindSdlOutsideTheBackend(const fs::path& root)
{
    static const std::regex sdl(R"(^\s*#\s*include\s+[<"]SDL)");
    std::vector<std::string> faults;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        const std::string relative = fs::relative(entry.path(), root).generic_string();
        if (relative.rfind("engine/backend/", 0) == 0)
            continue;
        std::ifstream in(entry.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            if (std::regex_search(line, sdl))
                faults.push_back(relative + ":" + std::to_string(number) + " includes SDL");
        }
    }
    return faults;
}

using TextFile::Write;

TEST(FloorsTest, EveryIncludeOfSrcRunsDownOrStaysInItsFolder)
{
    const fs::path src = fs::path(BALLPOUR_SOURCE_DIR) / "src";
    const std::vector<std::string> floors = ReadFloors(src / "README.md");
    ASSERT_GE(floors.size(), 5u) << "src/README.md lists the floors as `N. `name/` — ...`";
    const FloorReport report = CheckFloors(src, floors);
    for (const std::string& fault : report.faults)
        ADD_FAILURE() << fault;

    // The arrows between the folders, top floor first, for whoever reads the test's output.
    std::ostringstream arrows;
    for (auto floor = floors.rbegin(); floor != floors.rend(); ++floor)
        for (const auto& [pair, count] : report.arrows)
            if (pair.first == *floor)
                arrows << "  " << pair.first << " -> " << pair.second << ": " << count << "\n";
    std::cout << "Include arrows between the folders of src/:\n" << arrows.str();
}

TEST(FloorsTest, OnlyTheEngineBackendIncludesSdl)
{
    for (const std::string& fault : FindSdlOutsideTheBackend(fs::path(BALLPOUR_SOURCE_DIR) / "src"))
        ADD_FAILURE() << fault;
}

// The check itself, on a small tree: an include up a floor, one down, one inside a folder, a file
// included beside its includer, and a folder that the list leaves out.
TEST(FloorsTest, TheCheckFindsAnIncludeUpAFloorAndAFolderOffTheList)
{
    const fs::path root = fs::temp_directory_path() / ("ballpour-floors-" + std::to_string(::getpid()));
    fs::remove_all(root);
    Write(root / "README.md", "1. `low/` — below\n2. `high/` — above\n");
    Write(root / "low/a.h", "#pragma once\n#include \"low/b.h\"\n");
    Write(root / "low/b.h", "#pragma once\n\n#include \"high/c.h\"\n");
    Write(root / "high/c.h", "#pragma once\n#include \"low/a.h\"\n#include \"d.h\"\n#include <vector>\n");
    Write(root / "high/d.h", "#pragma once\n");
    Write(root / "stray/e.h", "#pragma once\n");

    const FloorReport report = CheckFloors(root, ReadFloors(root / "README.md"));
    EXPECT_EQ(report.faults, (std::vector<std::string>{"folder stray/ stands on no floor of the list",
                                                       "low/b.h:3 includes high/c.h, a floor up (low -> high)"}))
        << "faults in the order found: folders first, then includes";
    EXPECT_EQ(report.arrows.at({"low", "high"}), 1);
    EXPECT_EQ(report.arrows.at({"high", "low"}), 1);
    EXPECT_EQ(report.arrows.count({"high", "high"}), 0u);
    fs::remove_all(root);
}

} // namespace
