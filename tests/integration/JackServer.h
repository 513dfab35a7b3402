#pragma once

#include <cstdlib>
#include <string>

namespace trimbelo::integration {

// The JACK server the tests run on (TRIMBELO_JACK_SERVER), made the default server of
// this process and of every program it starts; "" when there is none.
inline std::string useJackServer() {
    const char* name = std::getenv("TRIMBELO_JACK_SERVER");
    if (name == nullptr || *name == '\0') {
        return {};
    }
    ::setenv("JACK_DEFAULT_SERVER", name, 1);
    return name;
}

} // namespace trimbelo::integration

#define TRIMBELO_REQUIRE_JACK()                                                                    \
    do {                                                                                           \
        if (::trimbelo::integration::useJackServer().empty()) {                                    \
            GTEST_SKIP() << "TRIMBELO_JACK_SERVER is not set: no JACK server to test MIDI "        \
                            "on (scripts/test starts one)";                                        \
        }                                                                                          \
    } while (false)
