#pragma once
// Application resources by name. A name is a path below one of the resource roots without its
// extension: "Table/level" is Table/level.json, "Sounds/ball_up" is Sounds/ball_up.wav. The first
// root is the asset folder; later roots hold files made at build time (rendered sounds).
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Resources {

void SetRoots(std::vector<std::filesystem::path> roots);
void AddRoot(const std::filesystem::path& root);
const std::vector<std::filesystem::path>& GetRoots();

// The file of a resource: the first root and extension (in the order given) that exists.
std::optional<std::filesystem::path> FindFile(std::string_view name, std::initializer_list<std::string_view> extensions);

// A text resource (.json, then .txt, then the exact name). None when missing; the caller logs.
std::optional<std::string> LoadText(std::string_view name);

// The number of text resources directly under a folder ("Table/Output"), counted over all roots.
int CountTexts(std::string_view folder);

} // namespace Engine::Resources
