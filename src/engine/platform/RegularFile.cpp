/*
 * Reads a whole file or refuses it with a reason. Resolve looks at the path with lstat, follows at
 * most one symbolic link and tells absence from refusal; Read then checks the size, opens the
 * resolved target, checks the open descriptor again and reads up to the limit. IsAbsentOrRegular
 * relies on the same Resolve but opens nothing. No state is kept between calls. Error texts are
 * made from errno, so they have to be built before another system call, such as close, can change
 * it.
 */
#include "engine/platform/RegularFile.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine::RegularFile {
namespace {

// Resolve has already followed one link when a link gets here, hence the wording for S_ISLNK.
const char* KindName(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a directory";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISLNK(mode))
        return "a symbolic link to another symbolic link";
    return "of an unknown kind";
}

std::string CannotRead(const std::filesystem::path& path)
{
    return "cannot read " + path.string() + ": " + std::strerror(errno);
}

// What lies at `path` once a symbolic link is followed (once): the path to open and its status.
// False with the reason when nothing usable is there; `absent` tells that nothing at all is.
bool Resolve(const std::filesystem::path& path, std::filesystem::path& target, struct stat& st, bool& absent,
             std::string& reason)
{
    absent = false;
    target = path;
    if (::lstat(path.c_str(), &st) != 0) {
        // ENOTDIR means that a parent in the path is not a directory, so nothing can lie there
        // either.
        absent = errno == ENOENT || errno == ENOTDIR;
        reason = CannotRead(path);
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        char link[PATH_MAX];
        // readlink writes no closing NUL; the byte held back here leaves room for the one stored
        // at link[n].
        const ssize_t n = ::readlink(path.c_str(), link, sizeof link - 1);
        if (n < 0) {
            reason = CannotRead(path);
            return false;
        }
        link[n] = '\0';
        target = link;
        // A relative link counts from the directory that holds it: /save/prefs pointing to
        // data/p.json gives /save/data/p.json.
        if (target.is_relative())
            target = path.parent_path() / target;
        // lstat again, so a second link shows as a link and is refused below. absent stays false
        // for a dangling link, which makes Read refuse it.
        if (::lstat(target.c_str(), &st) != 0) {
            reason = errno == ENOENT ? "a symbolic link to a missing file (" + target.string() + ")" : CannotRead(target);
            return false;
        }
    }
    if (!S_ISREG(st.st_mode)) {
        reason = std::string("not a regular file (") + KindName(st.st_mode) + ")";
        return false;
    }
    return true;
}

std::string TooLarge(std::uintmax_t size, std::uintmax_t maxBytes)
{
    return "too large: " + std::to_string(size) + " bytes, far more than the game ever writes (at most " +
           std::to_string(maxBytes) + " are read)";
}

} // namespace

Content Read(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    Content content;
    std::filesystem::path target;
    struct stat st {};
    bool absent = false;
    if (!Resolve(path, target, st, absent, content.reason)) {
        content.status = absent ? Content::Status::ABSENT : Content::Status::REFUSED;
        if (absent)
            content.reason.clear();
        return content;
    }
    content.status = Content::Status::REFUSED;
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        content.reason = TooLarge(static_cast<std::uintmax_t>(st.st_size), maxBytes);
        return content;
    }
    // Non-blocking and not following a link again: what is opened is checked once more, as the
    // path may have changed since it was looked at.
    const int fd = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        content.reason = CannotRead(target);
        return content;
    }
    struct stat opened {};
    const bool statted = ::fstat(fd, &opened) == 0;
    if (!statted || !S_ISREG(opened.st_mode)) {
        content.reason = !statted ? CannotRead(target) : std::string("not a regular file (") + KindName(opened.st_mode) + ")";
        ::close(fd);
        return content;
    }
    std::string text;
    // The spare byte lets the end be found without growing the buffer: a file of 10 bytes gets 11,
    // one read can fill 10 and the next returns 0.
    text.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(static_cast<std::uintmax_t>(opened.st_size), maxBytes)) + 1);
    std::size_t done = 0;
    for (;;) {
        if (done == text.size()) {
            // Grown since it was looked at: read on only up to the limit.
            if (text.size() > maxBytes)
                break;
            // Growth stops at maxBytes + 1. A file that fills that last byte is over the limit,
            // which the check after the loop relies on.
            text.resize(std::min<std::uintmax_t>(text.size() * 2, maxBytes + 1));
        }
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            content.reason = CannotRead(target);
            ::close(fd);
            return content;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (done > maxBytes) {
        content.reason = TooLarge(done, maxBytes);
        return content;
    }
    text.resize(done);
    content.text = std::move(text);
    content.reason.clear();
    content.status = Content::Status::OK;
    return content;
}

bool IsAbsentOrRegular(const std::filesystem::path& path, std::string& reason)
{
    std::filesystem::path target;
    struct stat st {};
    bool absent = false;
    if (Resolve(path, target, st, absent, reason))
        return true;
    if (absent) {
        // Resolve gives a reason for an absent path too, but absence is a success here.
        reason.clear();
        return true;
    }
    return false;
}

} // namespace Engine::RegularFile
