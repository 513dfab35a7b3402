#pragma once

#include <chrono>

namespace trimbelo {

// The box's timing, in one place.
struct ExchangeTiming {
    // How long one try waits for the reply.
    std::chrono::milliseconds replyWait{150};
    // Resends after the first send before the exchange gives up (22 waits, about 3.3 s).
    int maxResends = 21;
    // After an exchange that needed a resend (or after a reply nobody waited for), the
    // next request goes out only once no reply has come for this long; what comes
    // meanwhile is discarded. Longer than replyWait because the replies to the resends of
    // a slow box follow each other one replyWait apart.
    std::chrono::milliseconds settleAfterResend{200};

    // The checks of a card transfer (BoxConnection's watch) assume a link that may lose a
    // reply, delay one, or repeat one. These bound what it may do.
    //
    // A repeated reply follows its original within this time.
    std::chrono::milliseconds repeatWithin{40};
    // A fast transfer ends with this quiet time: the reply of a request whose answer was
    // taken by the request before it arrives in it.
    std::chrono::milliseconds quietAfterTransfer{150};
    // No reply comes later than this after its request: the exchange's whole give-up time.
    constexpr std::chrono::milliseconds lateReplyLimit() const {
        return replyWait * (maxResends + 1);
    }
};

inline constexpr ExchangeTiming kBoxTiming{};

} // namespace trimbelo
