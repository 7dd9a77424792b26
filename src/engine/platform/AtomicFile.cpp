/*
 * Replaces a file by way of a temporary beside it, and reads files back whole. Write keeps a fixed
 * order: fill and flush the temporary, give the current file its second name, rename the temporary
 * over the target, flush the folder. Failing to keep the previous file does not stop the write, so
 * Write can return true with a message in error.
 */
#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace Engine::AtomicFile {
namespace {

bool WriteAll(int fd, const std::string& text)
{
    // write may take fewer bytes than asked: if 4 of 10 go in, the next round offers the 6 from
    // offset 4. A call interrupted by a signal before it wrote anything is repeated.
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool SyncDirectory(const std::filesystem::path& dir)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string Reason(const std::string& what, const std::filesystem::path& path)
{
    return what + " " + path.string() + ": " + std::strerror(errno);
}

} // namespace

bool Write(const std::filesystem::path& file, const std::string& text, std::string& error,
           const std::filesystem::path* keepPreviousAs)
{
    std::filesystem::path temp = file;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("cannot write", temp);
        return false;
    }
    // The data must be on disk before the rename, or a crash could leave the final name on a file
    // whose contents never arrived.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        error = Reason("writing failed:", temp);
        ::unlink(temp.c_str());
        return false;
    }
    // The previous file gets a second name under a temporary name, renamed over the old copy, so
    // that at every moment one whole previous copy exists.
    std::error_code ec;
    if (keepPreviousAs && std::filesystem::exists(file, ec)) {
        std::filesystem::path keepTemp = *keepPreviousAs;
        keepTemp += ".tmp";
        ::unlink(keepTemp.c_str());
        // A file system without hard links (the browser's) gets a copy instead.
        const bool kept = ::link(file.c_str(), keepTemp.c_str()) == 0 ||
                          std::filesystem::copy_file(file, keepTemp, std::filesystem::copy_options::overwrite_existing, ec);
        if (!kept) {
            error = Reason("could not keep the previous file as", *keepPreviousAs);
        } else if (::rename(keepTemp.c_str(), keepPreviousAs->c_str()) != 0) {
            error = Reason("could not keep the previous file as", *keepPreviousAs);
            ::unlink(keepTemp.c_str());
        }
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error = Reason("cannot replace", file);
        ::unlink(temp.c_str());
        return false;
    }
    // A rename changes the folder, not the file, so the folder needs its own flush. A bare name
    // such as prefs.json has no parent path and lies in the current folder.
    SyncDirectory(file.has_parent_path() ? file.parent_path() : std::filesystem::path("."));
    return true;
}

std::optional<std::string> Read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on text, not the bad bit on in, so it reads as an empty
    // string and not as none.
    if (in.bad())
        return std::nullopt;
    return text.str();
}

} // namespace Engine::AtomicFile
