#pragma once
// Reading the files the game keeps (preferences, their backup, the local services' stores, an
// imported progress file) without trusting what lies at the path. A file must be a regular file
// (a symbolic link is followed once, to a regular file), it is opened without blocking, so a FIFO
// or a device never stalls the game, and it is read only up to a size limit, so its cost and the
// memory it takes stay bounded. Every refusal carries the real reason.
#include <cstdint>
#include <filesystem>
#include <string>

namespace Engine::RegularFile {

struct Content {
    enum class Status { ABSENT, REFUSED, OK } status = Status::ABSENT;
    std::string text;   // the whole file when OK
    std::string reason; // why it was refused: "not a regular file (a FIFO)", "too large: N bytes", "cannot read: ..."
};

// The whole file at `path` when it is a regular file of at most `maxBytes`. ABSENT only when
// nothing at all is there (a symbolic link to nothing is REFUSED, with that reason).
Content Read(const std::filesystem::path& path, std::uintmax_t maxBytes);

// True when nothing is at `path` or it is a regular file (a symbolic link followed once): a file
// the game may append to or replace. Otherwise false with the reason.
bool IsAbsentOrRegular(const std::filesystem::path& path, std::string& reason);

} // namespace Engine::RegularFile
