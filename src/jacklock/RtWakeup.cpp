#include "RtWakeup.h"

#include <cstdint>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace trimbelo {

RtWakeup::RtWakeup() : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

RtWakeup::~RtWakeup() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void RtWakeup::signal() noexcept {
    const std::uint64_t one = 1;
    // A full counter (never, in practice) already wakes the waiter.
    [[maybe_unused]] const auto written = ::write(fd_, &one, sizeof one);
}

void RtWakeup::wait(std::chrono::milliseconds timeout) noexcept {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(timeout.count())) > 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] const auto read = ::read(fd_, &count, sizeof count);
    }
}

} // namespace trimbelo
