// The reference for the WebAssembly module's describe (benchmarks/wasm_vs_native): every
// socket of every example described and made UTF-8, as the module's describe and blent-cli's
// describe do it.
#include "ShippedNameLists.h"
#include "SocketDescriber.h"
#include "common/Prompter.h"
#include "common/Text8.h"
#include "examples/ExampleConfigurations.h"

#include <benchmark/benchmark.h>

namespace trimbelo {
namespace {

void DescribeEverySocketOfEveryExample(benchmark::State& state) {
    const NameLists percussion = shippedNameLists(NameListKind::Percussion);
    const NameLists controllers = shippedNameLists(NameListKind::Controllers);
    const auto examples = buildExampleConfigurations(percussion.current(), controllers.current());
    DefaultAnswerPrompter prompter;
    SocketDescriber describer(prompter);
    for (auto _ : state) {
        for (const ExampleConfiguration& example : examples) {
            for (int s = 0; s < kSocketCount; ++s) {
                benchmark::DoNotOptimize(text8ToUtf8(describer.describe(*example.document, s)));
            }
        }
    }
}
BENCHMARK(DescribeEverySocketOfEveryExample)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace trimbelo

BENCHMARK_MAIN();
