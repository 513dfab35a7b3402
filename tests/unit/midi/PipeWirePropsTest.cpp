#include "PipeWireProps.h"

#include <gtest/gtest.h>

namespace trimbelo::midi {
namespace {

TEST(PipeWireProps, OursComeBeforeTheUsersSoThatTheUsersKeysWin) {
    const std::string_view ours = "a = 1 b = 2";
    EXPECT_EQ(withPipeWireProps("", ours), "{ a = 1 b = 2 }");
    EXPECT_EQ(withPipeWireProps("  ", ours), "{ a = 1 b = 2 }");
    EXPECT_EQ(withPipeWireProps("{ b = 3 }", ours), "{ a = 1 b = 2  b = 3 }");
    EXPECT_EQ(withPipeWireProps(" {b=3}", ours), "{ a = 1 b = 2 b=3}");
    EXPECT_EQ(withPipeWireProps("b = 3", ours), "{ a = 1 b = 2 b = 3 }");
}

} // namespace
} // namespace trimbelo::midi
