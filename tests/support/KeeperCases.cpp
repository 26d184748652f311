/*
 * Supplies the worked examples for a rule that keeps active bands at least 100 Hz apart between
 * 120 Hz and 20 kHz, and derives from an example which bands the host is told about. The table is
 * plain data with no keeper logic in it, so different test suites can run the same rows. The
 * derivation compares a row's write-backs with its moves.
 */
#include "tests/support/KeeperCases.h"

#include <algorithm>

namespace quillane::testsupport
{
// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<KeeperCase>& keeperCases()
{
    // Fractions are dropped, not rounded: 1000.7 becomes 1000, and the band above goes to 1100.
    // Limits leave room for the bands above: with two active, 19950 becomes 19900 so that the
    // other fits at 20000. A band beyond the count keeps even an out-of-range 50.
    static const std::vector<KeeperCase> cases {
        { "band 0 moved up pushes band 1 up",
          3,
          { 900, 1050, 5000, 7043, 20000 },
          { { 0, 1000.7f } },
          0,
          { 1000, 1100, 5000, 7043, 20000 },
          { { 0, 1000 }, { 1, 1100 } } },
        { "band 1 moved down pushes band 0 down",
          3,
          { 1000, 1100, 5000, 7043, 20000 },
          { { 1, 1020 } },
          0,
          { 920, 1020, 5000, 7043, 20000 },
          { { 0, 920 }, { 1, 1020 } } },
        { "bands exactly 100 Hz apart are not pushed",
          2,
          { 1000, 3000, 5000, 7043, 20000 },
          { { 0, 2900 } },
          0,
          { 2900, 3000, 5000, 7043, 20000 },
          { { 0, 2900 } } },
        { "a push past 20 kHz clamps both bands",
          2,
          { 1000, 3000, 5000, 7043, 20000 },
          { { 0, 19950 } },
          0,
          { 19900, 20000, 5000, 7043, 20000 },
          { { 0, 19900 }, { 1, 20000 } } },
        { "a push below the bottom clamps both bands",
          2,
          { 1000, 3000, 5000, 7043, 20000 },
          { { 1, 150 } },
          0,
          { 120, 220, 5000, 7043, 20000 },
          { { 0, 120 }, { 1, 220 } } },
        { "a single band is clamped to 120 Hz",
          1,
          { 1000, 3000, 5000, 7043, 20000 },
          { { 0, 50 } },
          0,
          { 120, 3000, 5000, 7043, 20000 },
          { { 0, 120 } } },
        { "a single band may reach 20 kHz",
          1,
          { 1000, 3000, 5000, 7043, 20000 },
          { { 0, 20000 } },
          0,
          { 20000, 3000, 5000, 7043, 20000 },
          { { 0, 20000 } } },
        { "a user's frequency is written back in whole hertz",
          3,
          { 1000, 2000, 5000, 7043, 20000 },
          { { 1, 2345.6f } },
          0,
          { 1000, 2345, 5000, 7043, 20000 },
          { { 1, 2345 } } },
        { "a band above the band count is never written",
          1,
          { 1000, 3000, 5000, 7043, 20000 },
          { { 3, 50 } },
          0,
          { 1000, 3000, 5000, 50, 20000 },
          {} },
        { "a band that becomes active below the one under it is lifted 100 Hz above it",
          2,
          { 1000, 5000, 3000, 7043, 20000 },
          {},
          3,
          { 1000, 5000, 5100, 7043, 20000 },
          { { 2, 5100 } } },
        { "a band that becomes active close above the one under it is lifted to 100 Hz above it",
          2,
          { 1000, 5000, 5050, 7043, 20000 },
          {},
          3,
          { 1000, 5000, 5100, 7043, 20000 },
          { { 2, 5100 } } },
        { "bands that become active lift each other in turn",
          2,
          { 1000, 5000, 3000, 5050, 20000 },
          {},
          4,
          { 1000, 5000, 5100, 5200, 20000 },
          { { 2, 5100 }, { 3, 5200 } } },
        { "moves in one block on both sides settle in one update",
          4,
          { 1000, 2000, 3000, 4000, 20000 },
          { { 0, 1950 }, { 3, 3050 } },
          0,
          { 1950, 2050, 2950, 3050, 20000 },
          { { 0, 1950 }, { 1, 2050 }, { 2, 2950 }, { 3, 3050 } } },
    };
    return cases;
}

// A write-back is left out only if a move holds the same band and exactly the same value. In the
// first case 1000 differs from the 1000.7 sent, so the result is 0, 1; in the second, band 1 gets
// the 1020 it was sent, so only 0 remains.
std::vector<int> bandsTheHostHearsOf (const KeeperCase& keeperCase)
{
    std::vector<int> bands;
    // Following the write-backs keeps the keeper's order. Without moves, as when only the band
    // count changes, each one is reported.
    for (const auto& write : keeperCase.expectedWrites)
        if (std::find (keeperCase.moves.begin(), keeperCase.moves.end(), std::pair { write.band, write.hertz })
            == keeperCase.moves.end())
            bands.push_back (write.band);
    return bands;
}
} // namespace quillane::testsupport
