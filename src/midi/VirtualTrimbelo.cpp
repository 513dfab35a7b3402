#include "VirtualTrimbelo.h"

#include "VirtualCardFile.h"

namespace trimbelo::midi {

std::variant<std::unique_ptr<VirtualTrimbelo>, std::string>
VirtualTrimbelo::open(const std::string& cardPath, VirtualBox::Monitor monitor,
                      std::size_t missingCardSize) {
    auto loaded = loadCardFile(cardPath, missingCardSize);
    if (auto* why = std::get_if<std::string>(&loaded)) {
        return std::move(*why);
    }
    return std::unique_ptr<VirtualTrimbelo>(
        new VirtualTrimbelo(cardPath, std::move(std::get<Bytes>(loaded)), std::move(monitor)));
}

VirtualTrimbelo::VirtualTrimbelo(std::string cardPath, Bytes memory, VirtualBox::Monitor monitor)
    : cardPath_(std::move(cardPath)), monitor_(std::move(monitor)), box_(clock_, memory.size()) {
    box_.insertCard(std::move(memory));
    box_.setMonitor([this](VirtualBox::Direction direction, std::span<const std::uint8_t> m) {
        onMessage(direction, m);
    });
    saver_ = std::thread([this] { runSaver(); });
}

VirtualTrimbelo::~VirtualTrimbelo() {
    {
        const std::lock_guard lock(saverMutex_);
        stopSaver_ = true;
    }
    saverWake_.notify_all();
    saver_.join();
    if (dirty_) {
        save();
    }
}

void VirtualTrimbelo::runSaver() {
    std::unique_lock lock(saverMutex_);
    while (!stopSaver_) {
        if (!dirty_) {
            saverWake_.wait(lock);
            continue;
        }
        const auto due = lastRequest_ + kSaveDelay;
        if (std::chrono::steady_clock::now() < due) {
            saverWake_.wait_until(lock, due);
            continue;
        }
        lock.unlock();
        save();
        lock.lock();
    }
}

std::optional<std::string> VirtualTrimbelo::save() {
    const std::lock_guard lock(fileMutex_);
    dirty_ = false;
    return saveCardFile(cardPath_, box_.cardMemory());
}

void VirtualTrimbelo::onMessage(VirtualBox::Direction direction,
                                std::span<const std::uint8_t> message) {
    if (monitor_) {
        monitor_(direction, message);
    }
    if (message.size() <= kCommandOffset) {
        return;
    }
    if (direction == VirtualBox::Direction::Request) {
        // The box's own lock is held here: only flags, never the file.
        if (message[kCommandOffset] == kCommandWrite) {
            dirty_ = true;
        }
        {
            const std::lock_guard lock(saverMutex_);
            lastRequest_ = std::chrono::steady_clock::now();
        }
        saverWake_.notify_all();
    } else if (message[kCommandOffset] != kReplyWrite && dirty_) {
        save();
    }
}

} // namespace trimbelo::midi
