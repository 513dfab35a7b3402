/*
 * Pins how a socket index from 0 to 15 becomes a name: the first eight are switched, the rest
 * proportional, and each group counts from 1. Index 9 gives 9 - 8 + 1 = 2.
 */
#include "functions/SocketNames.h"

#include <gtest/gtest.h>

namespace trimbelo {
namespace {

TEST(SocketNames, SwitchedThenProportionalEachFromOne) {
    const std::pair<int, const char*> cases[] = {{0, "Switched socket 1"},
                                                 {7, "Switched socket 8"},
                                                 {8, "Proportional socket 1"},
                                                 {15, "Proportional socket 8"}};
    for (const auto& [socket, name] : cases) {
        EXPECT_EQ(socketName(socket), name) << socket;
    }
    EXPECT_EQ(socketNameParts(9).pattern, "Proportional socket %d");
    EXPECT_EQ(socketNameParts(9).number, 2);
}

} // namespace
} // namespace trimbelo
