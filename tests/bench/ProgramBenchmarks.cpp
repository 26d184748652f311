// Reading a program file in full, as selecting the program does, when its
// tree holds a "base64:" attribute that declares the size of its block.
#include "core/Program.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
/** Argument: the declared size. Larger than a program file holds, the file
    is refused. */
void BM_ProgramWithBlockDeclaringItsSize (benchmark::State& state)
{
    const juce::TemporaryFile file (".xml");
    const auto text = "<state name=\"p\"><state base64:a=\"" + std::to_string (state.range (0))
                      + ".A\"/><param uid=\"global_mix\" val=\"0.25\"/></state>";
    if (! file.getFile().replaceWithData (text.data(), text.size()))
    {
        state.SkipWithError ("the program file could not be written");
        return;
    }

    for (auto _ : state)
    {
        gin::Program program;
        benchmark::DoNotOptimize (program.loadFromFile (file.getFile(), true));
    }
}
} // namespace

BENCHMARK (BM_ProgramWithBlockDeclaringItsSize)
    ->Unit (benchmark::kMillisecond)
    ->Arg (700000)
    ->Arg (786427)
    ->Arg (6200000)
    ->Arg (2000000000);
