/*
 * Keeps a virtual box's card memory in step with its file. onMessage listens as the box's monitor:
 * a write request sets dirty_, and requests renew lastRequest_. The save then comes from a reply
 * to something other than a write, from the saver thread after a quiet spell, from commit or from
 * the destructor. reload goes the other way, from file to box; it and save both take fileMutex_,
 * so they never overlap.
 */
#include "VirtualTrimbelo.h"

#include "VirtualCardFile.h"

#include "common/Format.h"
#include "common/Texts.h"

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
    readOnly_ = !cardFileWritable(cardPath_);
    box_.setMonitor([this](VirtualBox::Direction direction, std::span<const std::uint8_t> m) {
        onMessage(direction, m);
    });
    // Started in the body, not in the initialiser list: saver_ is declared before box_, and
    // runSaver needs the box when it saves.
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
        // Each request moves the deadline: with requests at 0 and 150 ms, the save is due at 350
        // ms, not 200.
        if (std::chrono::steady_clock::now() < due) {
            saverWake_.wait_until(lock, due);
            continue;
        }
        if (lastRequest_ == failedAt_) {
            saverWake_.wait(lock); // it failed for this request: not again until the next
            continue;
        }
        const auto request = lastRequest_;
        // The mutex is let go for the save: onMessage takes it with the box's lock held, and save
        // needs the box's lock for the memory, so holding it here could deadlock.
        lock.unlock();
        const bool saved = !save();
        lock.lock();
        if (!saved) {
            failedAt_ = request;
        }
    }
}

std::optional<std::string> VirtualTrimbelo::save() {
    const std::lock_guard lock(fileMutex_);
    // A write that comes while the memory is saved marks it again.
    dirty_ = false;
    auto why = saveCardFile(cardPath_, box_.cardMemory());
    if (why) {
        dirty_ = true; // still to be kept
    }
    return why;
}

std::optional<std::string> VirtualTrimbelo::commit() {
    if (!dirty_) {
        return std::nullopt;
    }
    if (const auto why = save()) {
        return formatText(texts::kCardFileUnsaved, cardPath_, *why);
    }
    return std::nullopt;
}

std::optional<std::string> VirtualTrimbelo::reload() {
    const std::lock_guard lock(fileMutex_);
    // A file that has gone missing is made anew at the size of the box's memory, not at the
    // default 2048 bytes.
    auto loaded = loadCardFile(cardPath_, box_.cardMemory().size());
    if (auto* why = std::get_if<std::string>(&loaded)) {
        return std::move(*why);
    }
    readOnly_ = !cardFileWritable(cardPath_);
    dirty_ = false;
    Bytes& memory = std::get<Bytes>(loaded);
    // A card taken out stays out; the same card stays as it is.
    if (box_.hasCard() && memory != box_.cardMemory()) {
        box_.insertCard(std::move(memory));
    }
    return std::nullopt;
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
            // Locking after dirty_ is set means the saver has either seen the flag or is already
            // waiting when the notify comes.
            const std::lock_guard lock(saverMutex_);
            lastRequest_ = std::chrono::steady_clock::now();
        }
        saverWake_.notify_all();
    } else if (message[kCommandOffset] != kReplyWrite && dirty_ && !readOnly_) {
        // Write replies do not lead here, so ten writes in quick succession and then a read make
        // one save, when the read is answered. A failure leaves dirty_ set for the saver or
        // commit.
        save();
    }
}

} // namespace trimbelo::midi
