#pragma once

#include "device/Clock.h"
#include "device/VirtualBox.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>

namespace trimbelo::midi {

// The built-in "Virtual Trimbelo": a virtual box whose card memory lives in a file. The
// file is saved once the box has taken writes and then answers anything else, or has had
// no request for kSaveDelay, when an operation commits, and when the object goes. Saving
// after every write would cost a card transfer seconds (each save is flushed to disk).
class VirtualTrimbelo {
public:
    // Opens the card file (see loadCardFile: a missing one becomes a formatted, empty card
    // of missingCardSize bytes); gives the message that refuses it otherwise. The monitor,
    // when given, sees every request and reply on the box's thread.
    static std::variant<std::unique_ptr<VirtualTrimbelo>, std::string>
    open(const std::string& cardPath, VirtualBox::Monitor monitor = {},
         std::size_t missingCardSize = kCardSize16Kbit);

    ~VirtualTrimbelo();
    VirtualTrimbelo(const VirtualTrimbelo&) = delete;
    VirtualTrimbelo& operator=(const VirtualTrimbelo&) = delete;

    // The box itself: its transport, card and faults. Its monitor keeps the file: leave it.
    VirtualBox& box() { return box_; }

    const std::string& cardPath() const { return cardPath_; }
    // Whether the card file could not be written when it was opened or last read: the card
    // is read all the same, and commit fails once it has taken a write.
    bool readOnly() const { return readOnly_; }

    // Writes the card memory to the file now; the system's reason when it cannot.
    std::optional<std::string> save();
    // Keeps every write the card has taken in the file, before an operation says it is
    // done: nothing when there is none or it was kept, else the message that names the
    // file and the system's reason.
    std::optional<std::string> commit();
    // Takes the card file as it is now (another program may have changed it since), when
    // an operation starts with the file's lock held; writes not kept are dropped. The
    // message that refuses the file when it is no longer a card.
    std::optional<std::string> reload();

    static constexpr std::chrono::milliseconds kSaveDelay{200};

private:
    VirtualTrimbelo(std::string cardPath, Bytes memory, VirtualBox::Monitor monitor);
    void onMessage(VirtualBox::Direction direction, std::span<const std::uint8_t> message);
    void runSaver();

    const std::string cardPath_;
    const VirtualBox::Monitor monitor_;
    // Taken before the box's own lock, never the other way round: a request is seen with
    // the box's lock held and only sets dirty_.
    std::mutex fileMutex_;
    std::atomic<bool> dirty_{false};
    std::atomic<bool> readOnly_{false};
    // The saver thread: saves what is dirty once no request has come for kSaveDelay.
    std::mutex saverMutex_;
    std::condition_variable saverWake_;
    std::chrono::steady_clock::time_point lastRequest_{};
    // After a save that failed, the saver waits for a request after this one.
    std::chrono::steady_clock::time_point failedAt_{};
    bool stopSaver_ = false;
    std::thread saver_;
    SteadyClock clock_;
    VirtualBox box_; // last: its thread ends before the members above go
};

} // namespace trimbelo::midi
