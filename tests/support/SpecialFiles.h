#pragma once

// Things that are not regular files, made in a test's scratch folder, for the tests of
// what reads and saves paths. POSIX only (ScratchFolder.h says why a test skips elsewhere).

#if !defined(_WIN32)

#include <csignal>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace trimbelo::testing {

// Ends the test process when a call it guards hangs (a FIFO open that waits for ever),
// so the hang is a failure instead of a stuck run.
class HangGuard {
public:
    explicit HangGuard(unsigned seconds = 20) { ::alarm(seconds); }
    ~HangGuard() { ::alarm(0); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

inline std::filesystem::path makeFifo(const std::filesystem::path& dir, const std::string& name) {
    const auto p = dir / name;
    if (::mkfifo(p.c_str(), 0600) != 0) {
        throw std::runtime_error("mkfifo failed");
    }
    return p;
}

// A link to the system's null device: a device a test may name but never writes.
inline std::filesystem::path makeDeviceLink(const std::filesystem::path& dir,
                                            const std::string& name) {
    const auto p = dir / name;
    std::filesystem::create_symlink("/dev/null", p);
    return p;
}

// A character device node of its own (the null device's numbers), when we may make one.
inline std::optional<std::filesystem::path> makeDeviceNode(const std::filesystem::path& dir,
                                                           const std::string& name) {
    const auto p = dir / name;
    if (::mknod(p.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) != 0) {
        return std::nullopt;
    }
    return p;
}

// A pipe that never ends, named as a process substitution names it (/dev/fd/N).
class EndlessPipe {
public:
    EndlessPipe() {
        std::signal(SIGPIPE, SIG_IGN);
        if (::pipe(fds_) != 0) {
            throw std::runtime_error("pipe failed");
        }
        writer_ = std::thread([fd = fds_[1]] {
            const std::vector<char> chunk(4096, 'y');
            while (::write(fd, chunk.data(), chunk.size()) > 0) {
            }
        });
    }
    ~EndlessPipe() {
        ::close(fds_[0]); // the writer's next write fails
        writer_.join();
        ::close(fds_[1]);
    }
    EndlessPipe(const EndlessPipe&) = delete;
    EndlessPipe& operator=(const EndlessPipe&) = delete;

    std::filesystem::path path() const { return "/dev/fd/" + std::to_string(fds_[0]); }

private:
    int fds_[2]{-1, -1};
    std::thread writer_;
};

} // namespace trimbelo::testing

#endif
