#pragma once
// Files that are replaced whole and never left half-written: the new text goes to NAME.tmp, is
// flushed to disk and renamed over NAME, and the folder is flushed. The preference store and the
// local services' stores write through here.
#include <filesystem>
#include <optional>
#include <string>

namespace Engine::AtomicFile {

// Replaces `file` by `text`. With `keepPreviousAs`, the file being replaced stays under that name
// (when there is one), itself replaced atomically through `keepPreviousAs`.tmp. False, with the reason in `error`, when the file could not be written; the
// old file is then untouched.
bool Write(const std::filesystem::path& file, const std::string& text, std::string& error,
           const std::filesystem::path* keepPreviousAs = nullptr);

// The whole file; none when it does not exist or cannot be read.
std::optional<std::string> Read(const std::filesystem::path& file);

} // namespace Engine::AtomicFile
