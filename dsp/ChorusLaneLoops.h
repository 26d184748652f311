#pragma once

// The chorus's lane routines, written once for any lane set of SIMD vectors.
// Only the translation unit of each instruction set includes this, with its
// lane set defined in an unnamed namespace: every function here is a member
// of ChorusLaneLoops<Lanes>, so each set's code keeps internal linkage and no
// copy compiled for a wider set can stand in for one of the plain set's.
//
// A lane set gives, besides what fastmath's lane sets give: Int (signed
// 32-bit lanes), any (a comparison mask: true if a lane is set) and
// loadTaps (four neighbouring floats at each lane's address, as four vectors
// of the oldest to the newest).

#include "dsp/ChorusLanes.h"
#include "dsp/FastMath.h"

#include <climits>
#include <cstring>
#include <utility>

/** Vectors of `lanes` floats for the instruction set Isa (a type of its
    translation unit, which keeps every use of these types its own), with the
    doubles, bit patterns and integers of as many lanes: fastmath's lane set,
    to which Isa adds any and loadTaps. The compiler splits a vector wider
    than the set's registers into independent operations on registers, so
    long dependency chains run side by side. */
template <typename Isa, std::size_t lanes>
struct VectorLanes
{
    static constexpr std::size_t floats = lanes;
    using Float [[gnu::vector_size (lanes * sizeof (float))]] = float;
    using Bits [[gnu::vector_size (lanes * sizeof (float))]] = std::uint32_t;
    using Int [[gnu::vector_size (lanes * sizeof (float))]] = std::int32_t;
    using Double [[gnu::vector_size (lanes * sizeof (double))]] = double;
    using DoubleBits [[gnu::vector_size (lanes * sizeof (double))]] = std::uint64_t;

    static Double widen (Float x) noexcept { return convert<Double> (x); }
    static Float narrow (Double x) noexcept { return convert<Float> (x); }

    // Through a template parameter, so that the compiler checks the
    // conversion on the instantiated vector types.
    template <typename To, typename From>
    static To convert (From x) noexcept
    {
        return __builtin_convertvector (x, To);
    }
};

template <typename Lanes>
struct ChorusLaneLoops
{
    using Float = typename Lanes::Float;
    using Bits = typename Lanes::Bits;
    using Int = typename Lanes::Int;
    using Double = typename Lanes::Double;

    static constexpr std::size_t width = Lanes::floats;
    static constexpr std::size_t voices = ChorusVoiceLanes::voices;
    static constexpr std::size_t period = ChorusVoiceLanes::period;

    // The cubic reads, and the polynomials, work on several registers at once.
    using ReadLanes = VectorLanes<Lanes, 2 * width>;

    // The random shape's low-pass, a chain from sample to sample, works on
    // doubles a register wide.
    static constexpr std::size_t doublesPerRegister = width / 2;
    using SmoothingLanes = VectorLanes<Lanes, doublesPerRegister>;
    using SineLanes = VectorLanes<Lanes, 2 * width>;
    using TanhLanes = VectorLanes<Lanes, 4 * width>;
    static_assert (SineLanes::floats <= laneSlack && TanhLanes::floats <= laneSlack && ReadLanes::floats <= laneSlack);
    static_assert (ReadLanes::floats <= ChorusVoiceLanes::entries - period);
    static_assert (LfoPhaseLanes::maxLanes % width == 0 && LfoSmoothingLanes::maxLanes % doublesPerRegister == 0);

    static constexpr ChorusLaneRoutines routines() noexcept
    {
        return { stepPhases, sine, smoothTargets, delays, readVoices };
    }

    template <typename Vector, typename Element>
    static Vector load (const Element* source) noexcept
    {
        Vector v;
        std::memcpy (&v, source, sizeof v);
        return v;
    }

    template <typename Vector, typename Element>
    static void store (Element* destination, Vector v) noexcept
    {
        std::memcpy (destination, &v, sizeof v);
    }

    /** Stores the first count elements of the vectors, one after the other;
        whole vectors where `whole` (the room after them may be overwritten). */
    template <typename Vector, std::size_t vectors, typename Element>
    static void storeRow (Element* destination, const Vector (&v)[vectors], std::size_t count, bool whole) noexcept
    {
        if (whole)
        {
            for (std::size_t i = 0; i < vectors; ++i)
                store (destination + i * (sizeof (Vector) / sizeof (Element)), v[i]);
            return;
        }
        Element row[vectors * sizeof (Vector) / sizeof (Element)];
        std::memcpy (row, v, sizeof v);
        std::memcpy (destination, row, count * sizeof (Element));
    }

    static Int iota() noexcept
    {
        Int lanes {};
        for (std::size_t l = 0; l < width; ++l)
            lanes[l] = static_cast<std::int32_t> (l);
        return lanes;
    }

    // LFOs ------------------------------------------------------------------

    /** f.template operator()<n> () with n the vectors (of perVector lanes)
        that hold count lanes, from 1 to `most`. */
    template <std::size_t most, std::size_t perVector = width, typename Call>
    static auto withVectors (std::size_t count, Call f) noexcept
    {
        const auto used = (count + perVector - 1) / perVector;
        if constexpr (most > 1)
            if (used <= 1)
                return f.template operator()<1>();
        if constexpr (most > 2)
            if (used == 2)
                return f.template operator()<2>();
        if constexpr (most > 3)
            if (used == 3)
                return f.template operator()<3>();
        return f.template operator()<most>();
    }

    static int stepPhases (LfoPhaseLanes& lanes, float* values, int numSamples) noexcept
    {
        return withVectors<LfoPhaseLanes::maxLanes / width> (lanes.count, [&]<std::size_t vectors>() {
            return values != nullptr ? stepPhasesOf<vectors, true> (lanes, values, numSamples) : stepPhasesOf<vectors, false> (lanes, values, numSamples);
        });
    }

    /** stepPhases with the phases in `vectors` registers, of periodic shapes
        (writing values) or of the random one. */
    template <std::size_t vectors, bool periodic>
    static int stepPhasesOf (LfoPhaseLanes& lanes, float* values, int numSamples) noexcept
    {
        constexpr float twoPi = 2.0f * lfoPi;
        Float phase[vectors], step[vectors], offset[vectors];
        for (std::size_t i = 0; i < vectors; ++i)
        {
            phase[i] = load<Float> (lanes.phase + i * width);
            step[i] = load<Float> (lanes.step + i * width);
            offset[i] = load<Float> (lanes.offset + i * width);
        }

        int k = 0;
        while (k < numSamples)
        {
            if constexpr (periodic)
            {
                // Whole vectors: what runs past the row is overwritten by
                // the next row or lands in the room past the end.
                float* row = values + static_cast<std::size_t> (k) * lanes.count;
                for (std::size_t i = 0; i < vectors; ++i)
                    store (row + i * width, phase[i] + offset[i]);
            }
            ++k;

            Int over {};
            for (std::size_t i = 0; i < vectors; ++i)
            {
                phase[i] += step[i];
                over |= phase[i] >= twoPi;
            }
            if (! Lanes::any (over))
                continue;
            if constexpr (! periodic)
                break;
            for (std::size_t i = 0; i < vectors; ++i)
                for (over = phase[i] >= twoPi; Lanes::any (over); over = phase[i] >= twoPi)
                    phase[i] = over ? phase[i] - twoPi : phase[i];
        }

        for (std::size_t i = 0; i < vectors; ++i)
            store (lanes.phase + i * width, phase[i]);
        return k;
    }

    static void sine (const float* phases, double* values, std::size_t count) noexcept
    {
        using S = SineLanes;
        for (std::size_t e = 0; e < count; e += S::floats)
        {
            const typename S::Double s[1] = { S::widen (fastmath::sinLanes<S> (load<typename S::Float> (phases + e))) };
            storeRow (values + e, s, count - e, e + S::floats <= count);
        }
    }

    static void smoothTargets (LfoSmoothingLanes& lanes, double* values, int numSamples) noexcept
    {
        withVectors<LfoSmoothingLanes::maxLanes / doublesPerRegister, doublesPerRegister> (lanes.count, [&]<std::size_t vectors>() {
            smoothTargetsOf<vectors> (lanes, values, numSamples);
        });
    }

    /** The low-pass in `vectors` registers of doubles. Its feed-forward part
        b0 target + b1 x1 + b2 x2 has, from the third sample on, the target in
        x1 and x2 too: then it is the same for every sample, and only the
        feedback part runs on from sample to sample. */
    template <std::size_t vectors>
    static void smoothTargetsOf (LfoSmoothingLanes& lanes, double* values, int numSamples) noexcept
    {
        using D = typename SmoothingLanes::Double;
        constexpr std::size_t w = doublesPerRegister;
        D y1[vectors], y2[vectors];
        for (std::size_t i = 0; i < vectors; ++i)
        {
            y1[i] = load<D> (lanes.y1 + i * w);
            y2[i] = load<D> (lanes.y2 + i * w);
        }

        const auto count = lanes.count;
        const auto samples = static_cast<std::size_t> (numSamples);
        const auto total = samples * count;
        const auto step = [&] (std::size_t k, const D (&feedForward)[vectors]) {
            D y[vectors];
            for (std::size_t i = 0; i < vectors; ++i)
            {
                const auto at = i * w;
                y[i] = (feedForward[i] - load<D> (lanes.a1 + at) * y1[i] - load<D> (lanes.a2 + at) * y2[i]) / load<D> (lanes.a0 + at);
                y2[i] = y1[i];
                y1[i] = y[i];
            }
            storeRow (values + k * count, y, count, k * count + vectors * w <= total);
        };

        std::size_t k = 0;
        for (; k < samples && k < 2; ++k)
        {
            D feedForward[vectors];
            for (std::size_t i = 0; i < vectors; ++i)
            {
                const auto at = i * w;
                const D target = load<D> (lanes.target + at), x1 = load<D> (lanes.x1 + at);
                feedForward[i] = load<D> (lanes.b0 + at) * target + load<D> (lanes.b1 + at) * x1 + load<D> (lanes.b2 + at) * load<D> (lanes.x2 + at);
                store (lanes.x2 + at, x1);
                store (lanes.x1 + at, target);
            }
            step (k, feedForward);
        }
        if (k < samples)
        {
            D feedForward[vectors];
            for (std::size_t i = 0; i < vectors; ++i)
            {
                const auto at = i * w;
                const D target = load<D> (lanes.target + at);
                feedForward[i] = load<D> (lanes.b0 + at) * target + load<D> (lanes.b1 + at) * target + load<D> (lanes.b2 + at) * target;
            }
            for (; k < samples; ++k)
                step (k, feedForward);
        }

        for (std::size_t i = 0; i < vectors; ++i)
        {
            store (lanes.y1 + i * w, y1[i]);
            store (lanes.y2 + i * w, y2[i]);
        }
    }

    // Voices ----------------------------------------------------------------

    static int delays (const ChorusVoiceLanes& lanes, ChorusDelayLaw law, const double* lfoValues, float* samples, std::size_t count) noexcept
    {
        return law == ChorusDelayLaw::arbeth ? delaysOf<ChorusDelayLaw::arbeth> (lanes, lfoValues, samples, count)
                                             : delaysOf<ChorusDelayLaw::lunthe> (lanes, lfoValues, samples, count);
    }

    template <ChorusDelayLaw law>
    static int delaysOf (const ChorusVoiceLanes& lanes, const double* lfoValues, float* samples, std::size_t count) noexcept
    {
        Int shortest = Int {} + INT_MAX;
        for (std::size_t e = 0; e < count; e += width)
        {
            const auto j = e % period;
            const Double lfo = load<Double> (lfoValues + e);
            const Double scale = load<Double> (lanes.depthScale + j);
            const Float base = load<Float> (lanes.baseDelay + j);
            Float x;
            if constexpr (law == ChorusDelayLaw::arbeth)
                x = Lanes::narrow (lfo * scale) * lanes.depth + base + lanes.preDelay;
            else
                x = Lanes::narrow (scale * lfo + Lanes::widen (base) + static_cast<double> (lanes.preDelay));
            store (samples + e, x);

            Int whole = __builtin_convertvector (x, Int);
            if (e + width > count) // lanes past the end do not count
                whole = iota() < static_cast<std::int32_t> (count - e) ? whole : Int {} + INT_MAX;
            shortest = whole < shortest ? whole : shortest;
        }

        int least = INT_MAX;
        for (std::size_t l = 0; l < width; ++l)
            least = shortest[l] < least ? shortest[l] : least;
        return least;
    }

    static bool readVoices (const ChorusVoiceLanes& lanes, const float* samples, const float* inputs, float* reads, float* fed,
                            std::size_t first, std::size_t end, bool shortDelays) noexcept
    {
        if (shortDelays)
            readTaps<true> (lanes, samples, reads, first, end);
        else
            readTaps<false> (lanes, samples, reads, first, end);

        // An exponent of all ones (Inf or NaN) carries into the top bit.
        using Wide = typename TanhLanes::Float;
        typename TanhLanes::Bits flags {};
        for (std::size_t e = first; e < end; e += TanhLanes::floats)
        {
            const Wide sum = load<Wide> (reads + e) + load<Wide> (inputs + e);
            const Wide value = fastmath::tanhLanes<TanhLanes> (sum * lanes.feedback);
            store (fed + e, value);
            flags |= (__builtin_bit_cast (typename TanhLanes::Bits, value) & 0x7f800000u) + 0x00800000u;
        }
        std::uint32_t any = 0;
        for (std::size_t l = 0; l < TanhLanes::floats; ++l)
            any |= flags[l];
        return (any & 0x80000000u) == 0;
    }

    /** The taps are read as four neighbours starting at the oldest, at
        delay i + 2; a delay below 2 reads its taps (all among the three
        newest samples) from the four at 1 to 4 and picks them by i. Two
        vectors at a time, in vectors that the compiler splits: their
        arithmetic takes no comparison, which it would take apart lane by
        lane; the masks come from signs spread by arithmetic shifts. */
    template <bool shortDelays>
    static void readTaps (const ChorusVoiceLanes& lanes, const float* samples, float* reads, std::size_t first, std::size_t end) noexcept
    {
        using R = ReadLanes;
        using RFloat = typename R::Float;
        using RInt = typename R::Int;
        using RBits = typename R::Bits;
        constexpr std::size_t n = R::floats;
        // All ones where a < b, for the small values here; a where mask, else b.
        const auto below = [] (RInt a, RInt b) { return __builtin_bit_cast (RInt, __builtin_bit_cast (RBits, a) - __builtin_bit_cast (RBits, b)) >> 31; };
        const auto pick = [] (RInt mask, RFloat a, RFloat b) {
            const auto m = __builtin_bit_cast (RBits, mask);
            return __builtin_bit_cast (RFloat, (__builtin_bit_cast (RBits, a) & m) | (__builtin_bit_cast (RBits, b) & ~m));
        };

        for (std::size_t e = first; e < end; e += n)
        {
            const auto j = e % period;
            const auto rowBase = static_cast<std::uint32_t> (e / period * 4);

            const RFloat x = load<RFloat> (samples + e);
            const RInt i = R::template convert<RInt> (x);
            const RFloat sinceWhole = x - R::template convert<RFloat> (i);
            const auto belowWhole = __builtin_bit_cast (RInt, sinceWhole) >> 31; // i > x: the floor is i - 1
            const RFloat f = sinceWhole + __builtin_bit_cast (RFloat, belowWhole & 0x3f800000); // x - floor (x)
            RInt nearest = i;
            if constexpr (shortDelays) // max (i, 2)
                nearest = i + (below (i, RInt {} + 2) & __builtin_bit_cast (RInt, 2u - __builtin_bit_cast (RBits, i)));

            const RBits start = (load<RBits> (lanes.tapBase + j) + rowBase - __builtin_bit_cast (RBits, nearest)) & load<RBits> (lanes.mask + j);
            const float* at[n];
            for (std::size_t l = 0; l < n; ++l)
                at[l] = lanes.line[j + l] + start[l];
            float tapRows[4][n];
            for (std::size_t g = 0; g < n; g += width)
            {
                Float taps[4];
                Lanes::loadTaps (at + g, taps);
                for (std::size_t t = 0; t < 4; ++t)
                    store (tapRows[t] + g, taps[t]);
            }

            // y0 one sample newer than y1 (delay i), y2 and y3 older.
            const RFloat y0 = load<RFloat> (tapRows[3]);
            RFloat y1 = load<RFloat> (tapRows[2]), y2 = load<RFloat> (tapRows[1]), y3 = load<RFloat> (tapRows[0]);
            if constexpr (shortDelays)
            {
                const RInt above1 = below (RInt {} + 1, i), above0 = below (RInt {}, i), aboveMinus1 = below (RInt {} - 1, i);
                y3 = pick (above1, y3, pick (above0, y2, pick (aboveMinus1, y1, y0)));
                y2 = pick (above1, y2, pick (above0, y1, y0));
                y1 = pick (above1, y1, y0);
            }
            const RFloat a = y3 - y2 - y0 + y1;
            const RFloat b = y0 - y1 - a;
            const RFloat c = y2 - y0;
            store (reads + e, ((a * f + b) * f + c) * f + y1);
        }
    }
};
