#pragma once
// Writes a small text file for a test, making its folders first.
#include <filesystem>
#include <fstream>
#include <string>

namespace TextFile {

inline void Write(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

} // namespace TextFile
