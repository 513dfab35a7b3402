#pragma once

#include "device/CardOperations.h"
#include "document/ConfigurationDocument.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

namespace trimbelo::bench {

// Seconds one write-card takes, with or without its read-back; nothing when it failed.
inline std::optional<double> timedWrite(CardOperations& ops, ConfigurationDocument& doc,
                                        bool verify) {
    ops.setVerifyAfterWriting(verify);
    const auto start = std::chrono::steady_clock::now();
    if (ops.writeConfigurationToCard(doc) != Result::Success) {
        return std::nullopt;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration writes the card alone, then with its read-back: the counters give both
// and the read-back's added time as a ratio to the write alone.
inline void measureVerifyCost(benchmark::State& state, CardOperations& ops,
                              ConfigurationDocument& doc) {
    double alone = 0;
    double verified = 0;
    for (auto _ : state) {
        const auto a = timedWrite(ops, doc, false);
        const auto v = timedWrite(ops, doc, true);
        if (!a || !v) {
            state.SkipWithError("write-card failed");
            return;
        }
        alone += *a;
        verified += *v;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["write_s"] = alone / n;
    state.counters["write_verify_s"] = verified / n;
    state.counters["verify_added_ratio"] = (verified - alone) / alone;
}

} // namespace trimbelo::bench
