/*
 * Finds resource files by name in an ordered list of root folders, loads the text ones and counts
 * those in a folder. The root list is shared by all these functions, and a lookup depends on what
 * it holds at that moment. Names are checked before they are joined to a root.
 */
#include "engine/resources/Resources.h"

#include <fstream>
#include <set>
#include <sstream>

namespace Engine::Resources {
namespace {

std::vector<std::filesystem::path>& Roots()
{
    // Built on first use, so it is ready even for a call made during static initialisation.
    static std::vector<std::filesystem::path> roots;
    return roots;
}

bool IsSafeName(std::string_view name)
{
    // Resource names come from data files: never let one climb out of the roots.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos)
        return false;
    std::filesystem::path path{std::string(name)};
    // Whole path parts are compared, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : path)
        if (part == "..")
            return false;
    return true;
}

bool IsText(const std::filesystem::path& path)
{
    const auto ext = path.extension();
    return ext == ".json" || ext == ".txt";
}

} // namespace

void SetRoots(std::vector<std::filesystem::path> roots) { Roots() = std::move(roots); }

void AddRoot(const std::filesystem::path& root) { Roots().push_back(root); }

const std::vector<std::filesystem::path>& GetRoots() { return Roots(); }

std::optional<std::filesystem::path> FindFile(std::string_view name, std::initializer_list<std::string_view> extensions)
{
    if (!IsSafeName(name))
        return std::nullopt;
    std::error_code ec;
    // Roots are the outer loop, so the root order outranks the extension order: x.txt in the first
    // root is chosen over x.json in the second.
    for (const auto& root : Roots()) {
        for (std::string_view ext : extensions) {
            // The extension is appended to the text rather than replaced, so a name with a dot
            // keeps it: "level.1" becomes "level.1.json".
            std::filesystem::path candidate = root / (std::string(name) + std::string(ext));
            if (std::filesystem::is_regular_file(candidate, ec))
                return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view name)
{
    const auto path = FindFile(name, {".json", ".txt", ""});
    if (!path)
        return std::nullopt;
    // Binary mode keeps the bytes as stored, with no line-ending conversion.
    std::ifstream in(*path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int CountTexts(std::string_view folder)
{
    if (!IsSafeName(folder))
        return 0;
    // A name present in several roots (or as .json and .txt) is one resource.
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& root : Roots()) {
        const auto dir = root / std::string(folder);
        // A folder need not exist in every root.
        if (!std::filesystem::is_directory(dir, ec))
            continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            if (entry.is_regular_file(ec) && IsText(entry.path()))
                names.insert(entry.path().stem().string());
    }
    return static_cast<int>(names.size());
}

} // namespace Engine::Resources
