// The chorus's lane routines for plain x86-64: registers of four floats or
// two doubles (SSE2).
#include "dsp/ChorusLaneLoops.h"

#include <emmintrin.h>

namespace
{
struct PlainLanes : RegisterLanes<PlainLanes, 4>
{
    static Double widenLow (Float x) noexcept { return _mm_cvtps_pd (x); }
    // The conversion reads only the lower two floats, so lanes 2 and 3 are moved down first.
    static Double widenHigh (Float x) noexcept { return _mm_cvtps_pd (_mm_movehl_ps (x, x)); }
    static Float narrow (Double low, Double high) noexcept
    {
        return _mm_movelh_ps (_mm_cvtpd_ps (low), _mm_cvtpd_ps (high));
    }
    // Only the sign bit of each lane is looked at.
    static bool any (Int mask) noexcept { return _mm_movemask_ps (__builtin_bit_cast(__m128, mask)) != 0; }

    // The pairs of two rows, stride floats apart, lie one after the other: a0 b0 a1 b1.
    static Float loadPairs (const float* first, std::size_t stride) noexcept
    {
        const __m128 low = _mm_loadl_pi (_mm_setzero_ps(), reinterpret_cast<const __m64*> (first));
        return _mm_loadh_pi (low, reinterpret_cast<const __m64*> (first + stride));
    }

    static void storePairs (Float pairs, float* first, float* second) noexcept
    {
        // Reorders a0 b0 a1 b1 to a0 a1 b0 b1, so that each half can be stored whole: two floats
        // to each destination.
        const __m128 split = _mm_shuffle_ps (pairs, pairs, _MM_SHUFFLE (3, 1, 2, 0));
        _mm_storel_pi (reinterpret_cast<__m64*> (first), split);
        _mm_storeh_pi (reinterpret_cast<__m64*> (second), split);
    }

    static void voiceColumns (const float* rows, Float* columns) noexcept
    {
        constexpr std::size_t stride = ChorusVoiceLanes::voices;
        // Two 4 x 4 transposes, voices 0 to 3 and then 4 to 7. With ten voices in a row, voice 5
        // of row 2 is read from rows[25] and lands in lane 2 of columns[5].
        for (std::size_t first = 0; first < 8; first += 4)
        {
            __m128 r0 = _mm_loadu_ps (rows + first), r1 = _mm_loadu_ps (rows + stride + first);
            __m128 r2 = _mm_loadu_ps (rows + 2 * stride + first), r3 = _mm_loadu_ps (rows + 3 * stride + first);
            _MM_TRANSPOSE4_PS (r0, r1, r2, r3);
            columns[first] = r0;
            columns[first + 1] = r1;
            columns[first + 2] = r2;
            columns[first + 3] = r3;
        }
        // Voices 8 and 9 are left over from the fours. Loading them as pairs keeps the read inside
        // the last row, where four floats would run past its end.
        const __m128 pairs01 = loadPairs (rows + 8, stride), pairs23 = loadPairs (rows + 2 * stride + 8, stride);
        columns[8] = _mm_shuffle_ps (pairs01, pairs23, _MM_SHUFFLE (2, 0, 2, 0));
        columns[9] = _mm_shuffle_ps (pairs01, pairs23, _MM_SHUFFLE (3, 1, 3, 1));
    }

    static void loadTaps (const float* const* at, Float* taps) noexcept
    {
        __m128 r0 = _mm_loadu_ps (at[0]), r1 = _mm_loadu_ps (at[1]), r2 = _mm_loadu_ps (at[2]),
               r3 = _mm_loadu_ps (at[3]);
        _MM_TRANSPOSE4_PS (r0, r1, r2, r3);
        // taps[t] holds at[l][t] in lane l, read from four addresses.
        taps[0] = r0;
        taps[1] = r1;
        taps[2] = r2;
        taps[3] = r3;
    }
};
} // namespace

const ChorusLaneRoutines& chorusLaneRoutinesPlain() noexcept
{
    static constexpr ChorusLaneRoutines routines = ChorusLaneLoops<PlainLanes>::routines();
    return routines;
}
