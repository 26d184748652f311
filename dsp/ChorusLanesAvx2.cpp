// The chorus's lane routines for processors with AVX2: registers of eight
// floats or four doubles. This file alone is compiled for AVX2
// (see CMakeLists.txt) and is reached only through chorusLaneRoutines, after
// a check of the processor.
#include "dsp/ChorusLaneLoops.h"

#include <immintrin.h>

namespace
{
// Eight floats widen into two registers of four doubles: low takes lanes 0 to 3, high lanes 4 to
// 7, and narrow puts them back in that order.
struct Avx2Lanes : RegisterLanes<Avx2Lanes, 8>
{
    static Double widenLow (Float x) noexcept { return _mm256_cvtps_pd (_mm256_castps256_ps128 (x)); }
    static Double widenHigh (Float x) noexcept { return _mm256_cvtps_pd (_mm256_extractf128_ps (x, 1)); }
    static Float narrow (Double low, Double high) noexcept
    {
        // _mm256_set_m128 takes the upper half first, so high stands before low here.
        return _mm256_set_m128 (_mm256_cvtpd_ps (high), _mm256_cvtpd_ps (low));
    }
    // movemask gathers the top bit of each lane, so a lane counts only if its sign bit is set, as
    // in the all-ones result of a comparison.
    static bool any (Int mask) noexcept { return _mm256_movemask_ps (__builtin_bit_cast(__m256, mask)) != 0; }

    static Float loadPairs (const float* first, std::size_t stride) noexcept
    {
        // Each half joins the pairs of two neighbouring rows. Only two floats are read per row, so
        // a pair at the very end of an array is not overrun.
        const auto pairsAt = [&] (std::size_t row) {
            const __m128 low = _mm_loadl_pi (_mm_setzero_ps(), reinterpret_cast<const __m64*> (first + row * stride));
            return _mm_loadh_pi (low, reinterpret_cast<const __m64*> (first + (row + 1) * stride));
        };
        return _mm256_set_m128 (pairsAt (2), pairsAt (0));
    }

    static void storePairs (Float pairs, float* first, float* second) noexcept
    {
        // Pairs a0 b0 a1 b1 a2 b2 a3 b3 become a0 a1 a2 a3 in the lower half and b0 b1 b2 b3 in
        // the upper; four floats go to each destination.
        const __m256 split = _mm256_permutevar8x32_ps (pairs, _mm256_setr_epi32 (0, 2, 4, 6, 1, 3, 5, 7));
        _mm_storeu_ps (first, _mm256_castps256_ps128 (split));
        _mm_storeu_ps (second, _mm256_extractf128_ps (split, 1));
    }

    static void voiceColumns (const float* rows, Float* columns) noexcept
    {
        // Voices 0 to 7: an 8 x 8 transpose; voices 8 and 9 from the pairs
        // at the end of each row.
        constexpr std::size_t stride = ChorusVoiceLanes::voices;
        __m256 r[8];
        for (std::size_t i = 0; i < 8; ++i)
            r[i] = _mm256_loadu_ps (rows + i * stride);
        // After both stages u[i] holds voice i in its lower half and voice i + 4 in its upper, for
        // rows 0 to 3; u[i + 4] holds the same voices for rows 4 to 7.
        __m256 t[8], u[8];
        for (std::size_t i = 0; i < 8; i += 2)
        {
            t[i] = _mm256_unpacklo_ps (r[i], r[i + 1]);
            t[i + 1] = _mm256_unpackhi_ps (r[i], r[i + 1]);
        }
        for (std::size_t i = 0; i < 8; i += 4)
        {
            u[i] = _mm256_shuffle_ps (t[i], t[i + 2], _MM_SHUFFLE (1, 0, 1, 0));
            u[i + 1] = _mm256_shuffle_ps (t[i], t[i + 2], _MM_SHUFFLE (3, 2, 3, 2));
            u[i + 2] = _mm256_shuffle_ps (t[i + 1], t[i + 3], _MM_SHUFFLE (1, 0, 1, 0));
            u[i + 3] = _mm256_shuffle_ps (t[i + 1], t[i + 3], _MM_SHUFFLE (3, 2, 3, 2));
        }
        for (std::size_t i = 0; i < 4; ++i)
        {
            // 0x20 joins the two lower halves into voice i, 0x31 the two upper halves into voice i
            // + 4.
            columns[i] = _mm256_permute2f128_ps (u[i], u[i + 4], 0x20);
            columns[i + 4] = _mm256_permute2f128_ps (u[i], u[i + 4], 0x31);
        }
        const __m256 pairs0123 = loadPairs (rows + 8, stride), pairs4567 = loadPairs (rows + 4 * stride + 8, stride);
        // The shuffles below work within each half and leave the rows as 0 1 4 5 | 2 3 6 7;
        // swapping the middle two pairs of floats restores 0 to 7.
        const auto inOrder = [] (__m256 v) {
            return _mm256_castpd_ps (_mm256_permute4x64_pd (_mm256_castps_pd (v), _MM_SHUFFLE (3, 1, 2, 0)));
        };
        columns[8] = inOrder (_mm256_shuffle_ps (pairs0123, pairs4567, _MM_SHUFFLE (2, 0, 2, 0)));
        columns[9] = inOrder (_mm256_shuffle_ps (pairs0123, pairs4567, _MM_SHUFFLE (3, 1, 3, 1)));
    }

    static void loadTaps (const float* const* at, Float* taps) noexcept
    {
        // Rows l and l + 4 share a register; the 4 x 4 transpose then works
        // within each half.
        const auto pair = [at] (int l) { return _mm256_loadu2_m128 (at[l + 4], at[l]); };
        const __m256 r0 = pair (0), r1 = pair (1), r2 = pair (2), r3 = pair (3);
        const __m256 low01 = _mm256_unpacklo_ps (r0, r1), high01 = _mm256_unpackhi_ps (r0, r1);
        const __m256 low23 = _mm256_unpacklo_ps (r2, r3), high23 = _mm256_unpackhi_ps (r2, r3);
        // taps[t] ends up with at[l][t] in lane l, so four consecutive floats must be readable at
        // each of the eight addresses.
        taps[0] = _mm256_shuffle_ps (low01, low23, _MM_SHUFFLE (1, 0, 1, 0));
        taps[1] = _mm256_shuffle_ps (low01, low23, _MM_SHUFFLE (3, 2, 3, 2));
        taps[2] = _mm256_shuffle_ps (high01, high23, _MM_SHUFFLE (1, 0, 1, 0));
        taps[3] = _mm256_shuffle_ps (high01, high23, _MM_SHUFFLE (3, 2, 3, 2));
    }
};
} // namespace

const ChorusLaneRoutines& chorusLaneRoutinesAvx2() noexcept
{
    // The table is a compile-time constant, so the first call has nothing to set up and the
    // returned reference stays valid for the whole run.
    static constexpr ChorusLaneRoutines routines = ChorusLaneLoops<Avx2Lanes>::routines();
    return routines;
}
