#include "DeferredSynth.h"

#include <utility>

namespace trimbelo::audio {

namespace {
const std::string kNoFailure;
} // namespace

DeferredSynth::DeferredSynth(StartableSynth& synth, OptionsSource options)
    : synth_(synth), options_(std::move(options)) {}

void DeferredSynth::onStarted(Started started) {
    const std::lock_guard lock(mutex_);
    started_ = std::move(started);
}

DeferredSynth::~DeferredSynth() {
    joinWorker();
}

void DeferredSynth::joinWorker() {
    // Only the thread that asks for starts and stops joins, so the handle is not raced for.
    if (worker_.joinable()) {
        worker_.join();
    }
}

void DeferredSynth::release() {
    const std::lock_guard lock(mutex_);
    released_ = true;
    if (state_ == State::Held) {
        startOnWorker();
    }
}

void DeferredSynth::startOnWorker() {
    state_ = State::Starting;
    // Read here, on the thread that lets it go, and not when it was held: reading them may
    // ask the JACK server, which is not to delay the window.
    worker_ = std::thread([this, options = options_()] {
        const bool running = synth_.start(options);
        Started started;
        {
            const std::lock_guard lock(mutex_);
            started = started_;
            if (running) {
                for (const auto& message : waiting_) {
                    synth_.send(message);
                }
            }
            waiting_.clear();
            state_ = State::Idle;
        }
        if (started) {
            started(running);
        }
    });
}

void DeferredSynth::waitForStart() {
    joinWorker();
}

bool DeferredSynth::start() {
    {
        const std::lock_guard lock(mutex_);
        if (state_ != State::Idle) {
            return true;
        }
    }
    joinWorker(); // one that has ended, so that Held never has a worker beside it
    if (synth_.isRunning()) {
        return true;
    }
    {
        const std::lock_guard lock(mutex_);
        if (!released_) {
            state_ = State::Held;
            return true;
        }
    }
    return synth_.start(options_());
}

void DeferredSynth::stop() {
    {
        const std::lock_guard lock(mutex_);
        if (state_ == State::Held) {
            state_ = State::Idle;
        }
    }
    joinWorker();
    const std::lock_guard lock(mutex_);
    waiting_.clear();
    synth_.stop();
}

bool DeferredSynth::isRunning() const {
    const std::lock_guard lock(mutex_);
    return state_ != State::Idle || synth_.isRunning();
}

const std::string& DeferredSynth::failureText() const {
    const std::lock_guard lock(mutex_);
    return state_ != State::Idle ? kNoFailure : synth_.failureText();
}

Result DeferredSynth::send(std::span<const std::uint8_t> bytes) {
    {
        const std::lock_guard lock(mutex_);
        if (state_ == State::Held) {
            startOnWorker();
        }
        if (state_ == State::Starting) {
            if (bytes.empty()) {
                return Result::SendZeroLength;
            }
            waiting_.emplace_back(bytes.begin(), bytes.end());
            return Result::Success;
        }
    }
    return synth_.send(bytes);
}

} // namespace trimbelo::audio
