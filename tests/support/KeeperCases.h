#pragma once

// The crossover order keeper's worked examples and limits: one table, run
// against the processor's keeper (the core tests) and through the loaded
// module's parameter events (the CLAP tests).

#include <array>
#include <ostream>
#include <utility>
#include <vector>

namespace quillane::testsupport
{
inline constexpr int keeperBands = 5;

/** One write-back of the keeper: a band's new frequency. */
struct KeeperWrite
{
    int band;
    float hertz;

    bool operator== (const KeeperWrite&) const = default;
};

inline void PrintTo (const KeeperWrite& write, std::ostream* os)
{
    *os << "band " << write.band << " -> " << write.hertz << " Hz";
}

/** A settled layout, moves of frequencies (and perhaps a new band count)
    taken in one update, and the layout and write-backs that follow. */
struct KeeperCase
{
    const char* name;
    int bandCount;
    std::array<float, keeperBands> start; // settled before the moves, all five bands
    std::vector<std::pair<int, float>> moves; // band, hertz: all in one update
    int newBandCount; // with the moves; 0: unchanged
    std::array<float, keeperBands> expected;
    std::vector<KeeperWrite> expectedWrites; // in the keeper's order
};

const std::vector<KeeperCase>& keeperCases();

/** The bands the host hears of after a case's update, in order: those the
    keeper wrote back, but not a band it wrote the very value the host had
    just sent for it. */
std::vector<int> bandsTheHostHearsOf (const KeeperCase& keeperCase);

/** The limits of each active band: the lower ones whatever the band count,
    the upper ones at band counts 1 to 5. */
inline constexpr std::array<float, keeperBands> keeperLowerLimits { 120, 220, 320, 420, 520 };
inline constexpr std::array<std::array<float, keeperBands>, keeperBands> keeperUpperLimits { {
    { 20000 },
    { 19900, 20000 },
    { 19800, 19900, 20000 },
    { 19700, 19800, 19900, 20000 },
    { 19600, 19700, 19800, 19900, 20000 },
} };
} // namespace quillane::testsupport
