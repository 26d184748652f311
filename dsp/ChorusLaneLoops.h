#pragma once

// The chorus's lane routines, written once for any instruction set. Only the
// translation unit of each set includes this, with its lane set defined in
// an unnamed namespace: everything instantiated here depends on that lane
// set, so each set's code keeps internal linkage and no copy compiled for a
// wider set can stand in for one of the plain set's.

#include "dsp/ChorusLanes.h"
#include "dsp/FastMath.h"

#include <climits>
#include <cstring>
#include <type_traits>

/** The register types of an instruction set, `lanes` floats wide, for the
    lane set Isa (a type of its translation unit): fastmath's lane set, with
    doubles half as many lanes as the floats. Isa adds widenLow and
    widenHigh (the lower and upper halves of floats as doubles), narrow (two
    halves back), any (true if a comparison holds in a lane) and loadTaps
    (four neighbouring floats at each lane's address, as four registers of
    the oldest to the newest), loadPairs (two neighbouring floats from each
    of floats / 2 rows), storePairs (the first and second floats of each
    pair to two arrays) and voiceColumns (ten registers, one per voice, of
    `floats` rows of ten voices). */
template <typename Isa, std::size_t lanes>
struct RegisterLanes
{
    static constexpr std::size_t floats = lanes;
    static constexpr std::size_t bytes = lanes * sizeof (float);
    using Float [[gnu::vector_size (bytes)]] = float;
    using Bits [[gnu::vector_size (bytes)]] = std::uint32_t;
    using Int [[gnu::vector_size (bytes)]] = std::int32_t;
    using Double [[gnu::vector_size (bytes)]] = double;
    using DoubleBits [[gnu::vector_size (bytes)]] = std::uint64_t;

    template <typename To, typename From>
    static To cast (From x) noexcept
    {
        return __builtin_bit_cast(To, x);
    }

    static Int truncate (Float x) noexcept { return convert<Int> (x); }
    static Float toFloat (Int x) noexcept { return convert<Float> (x); }
    static Float keepAtMost (Float x, float limit) noexcept { return x > limit ? Float {} + limit : x; }

    // Through a template parameter, so that the compiler checks the
    // conversion on the instantiated vector types.
    template <typename To, typename From>
    static To convert (From x) noexcept
    {
        return __builtin_convertvector(x, To);
    }
};

/** n registers of one type side by side, as one value. Each operation works
    on them in turn, so that their dependency chains run side by side; unlike
    a vector type wider than the registers, the compiler keeps them in
    registers. Isa keeps every bundle its translation unit's own. */
template <typename Isa, typename Part, std::size_t n>
struct Bundle
{
    using Register = Part;
    Part parts[n];

    template <typename Make>
    static Bundle of (Make make) noexcept
    {
        Bundle b;
        for (std::size_t i = 0; i < n; ++i)
            b.parts[i] = make (i);
        return b;
    }

    static const Part& at (const Bundle& b, std::size_t i) noexcept { return b.parts[i]; }

    template <typename Scalar>
    requires std::is_arithmetic_v<Scalar>
    static Scalar at (Scalar s, std::size_t) noexcept { return s; }

    // Element by element, between bundles or with a number on either side.
    template <typename A, typename B>
    static constexpr bool operands = std::is_same_v<A, Bundle> || std::is_same_v<B, Bundle>;

    template <typename A, typename B>
    requires operands<A, B>
    friend Bundle operator+ (const A& a, const B& b) noexcept
    {
        return of ([&] (std::size_t i) { return at (a, i) + at (b, i); });
    }

    template <typename A, typename B>
    requires operands<A, B>
    friend Bundle operator- (const A& a, const B& b) noexcept
    {
        return of ([&] (std::size_t i) { return at (a, i) - at (b, i); });
    }

    template <typename A, typename B>
    requires operands<A, B>
    friend Bundle operator* (const A& a, const B& b) noexcept
    {
        return of ([&] (std::size_t i) { return at (a, i) * at (b, i); });
    }

    template <typename A, typename B>
    requires operands<A, B>
    friend Bundle operator/ (const A& a, const B& b) noexcept
    {
        return of ([&] (std::size_t i) { return at (a, i) / at (b, i); });
    }

    template <typename A, typename B>
    requires operands<A, B>
    friend Bundle operator& (const A& a, const B& b) noexcept
    {
        return of ([&] (std::size_t i) { return at (a, i) & at (b, i); });
    }

    template <typename A, typename B>
    requires operands<A, B>
    friend Bundle operator| (const A& a, const B& b) noexcept
    {
        return of ([&] (std::size_t i) { return at (a, i) | at (b, i); });
    }

    template <typename A, typename B>
    requires operands<A, B>
    friend Bundle operator^ (const A& a, const B& b) noexcept
    {
        return of ([&] (std::size_t i) { return at (a, i) ^ at (b, i); });
    }

    friend Bundle operator<< (const Bundle& a, int shift) noexcept
    {
        return of ([&] (std::size_t i) { return a.parts[i] << shift; });
    }

    friend Bundle operator>> (const Bundle& a, int shift) noexcept
    {
        return of ([&] (std::size_t i) { return a.parts[i] >> shift; });
    }

    friend Bundle operator~(const Bundle& a) noexcept
    {
        return of ([&] (std::size_t i) { return ~a.parts[i]; });
    }
};

/** The lane set of n registers of the lane set Lanes side by side. */
template <typename Lanes, std::size_t n>
struct BundleLanes
{
    static constexpr std::size_t floats = Lanes::floats * n;
    using Float = Bundle<Lanes, typename Lanes::Float, n>;
    using Bits = Bundle<Lanes, typename Lanes::Bits, n>;
    using Int = Bundle<Lanes, typename Lanes::Int, n>;
    using Double = Bundle<Lanes, typename Lanes::Double, n>;
    using DoubleBits = Bundle<Lanes, typename Lanes::DoubleBits, n>;

    template <typename To, typename From>
    static To cast (const From& x) noexcept
    {
        return To::of ([&] (std::size_t i) { return Lanes::template cast<typename To::Register> (x.parts[i]); });
    }

    static Double widenLow (const Float& x) noexcept
    {
        return Double::of ([&] (std::size_t i) { return Lanes::widenLow (x.parts[i]); });
    }

    static Double widenHigh (const Float& x) noexcept
    {
        return Double::of ([&] (std::size_t i) { return Lanes::widenHigh (x.parts[i]); });
    }

    static Float narrow (const Double& low, const Double& high) noexcept
    {
        return Float::of ([&] (std::size_t i) { return Lanes::narrow (low.parts[i], high.parts[i]); });
    }

    static Int truncate (const Float& x) noexcept
    {
        return Int::of ([&] (std::size_t i) { return Lanes::truncate (x.parts[i]); });
    }

    static Float toFloat (const Int& x) noexcept
    {
        return Float::of ([&] (std::size_t i) { return Lanes::toFloat (x.parts[i]); });
    }

    static Float keepAtMost (const Float& x, float limit) noexcept
    {
        return Float::of ([&] (std::size_t i) { return Lanes::keepAtMost (x.parts[i], limit); });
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
    static constexpr std::size_t doublesPerRegister = width / 2;
    static constexpr std::size_t period = ChorusVoiceLanes::period;

    // The cubic reads and the polynomials work on several registers at once.
    using ReadLanes = BundleLanes<Lanes, 2>;
    using SineLanes = BundleLanes<Lanes, 2>;
    using TanhLanes = BundleLanes<Lanes, 4>;
    static_assert (SineLanes::floats <= laneSlack && TanhLanes::floats <= laneSlack && ReadLanes::floats <= laneSlack);
    static_assert (ReadLanes::floats <= ChorusVoiceLanes::entries - period);
    static_assert (LfoPhaseLanes::maxLanes % width == 0 && LfoSmoothingLanes::maxLanes % doublesPerRegister == 0);

    static constexpr ChorusLaneRoutines routines() noexcept
    {
        return { stepPhases, sine, smoothTargets, delays, readVoices, sumVoices, writeVoices };
    }

    template <typename V>
    static constexpr bool isBundle = requires
    {
        typename V::Register;
    };

    template <typename V, typename Element>
    static V load (const Element* source) noexcept
    {
        if constexpr (isBundle<V>)
        {
            constexpr auto step = sizeof (typename V::Register) / sizeof (Element);
            return V::of ([&] (std::size_t i) { return load<typename V::Register> (source + i * step); });
        }
        else
        {
            V v;
            std::memcpy (&v, source, sizeof v);
            return v;
        }
    }

    template <typename V, typename Element>
    static void store (Element* destination, const V& v) noexcept
    {
        if constexpr (isBundle<V>)
        {
            constexpr auto step = sizeof (typename V::Register) / sizeof (Element);
            for (std::size_t i = 0; i < sizeof (v.parts) / sizeof (v.parts[0]); ++i)
                store (destination + i * step, v.parts[i]);
        }
        else
            std::memcpy (destination, &v, sizeof v);
    }

    /** Stores the first count elements of the registers, one after the
        other; whole registers where `whole` (the room after them may be
        overwritten). */
    template <typename V, std::size_t vectors, typename Element>
    static void storeRow (Element* destination, const V (&v)[vectors], std::size_t count, bool whole) noexcept
    {
        if (whole)
        {
            for (std::size_t i = 0; i < vectors; ++i)
                store (destination + i * (sizeof (V) / sizeof (Element)), v[i]);
            return;
        }
        Element row[vectors * sizeof (V) / sizeof (Element)];
        std::memcpy (row, v, sizeof v);
        std::memcpy (destination, row, count * sizeof (Element));
    }

    /** Steps through the pattern of ChorusVoiceLanes from element e on. */
    struct PatternPosition
    {
        explicit PatternPosition (std::size_t e) noexcept
            : entry (e % period), rowBase (static_cast<std::uint32_t> (e / period * 4))
        {
        }

        void advance (std::size_t elements) noexcept
        {
            entry += elements;
            if (entry >= period)
            {
                entry -= period;
                rowBase += 4;
            }
        }

        std::size_t entry; // of the first lane
        std::uint32_t rowBase; // rows before its group of four
    };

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
            return values != nullptr ? stepPhasesOf<vectors, true> (lanes, values, numSamples)
                                     : stepPhasesOf<vectors, false> (lanes, values, numSamples);
        });
    }

    /** stepPhases with the phases in `vectors` registers, of periodic shapes
        (writing values) or of the random one. Wraps are rare: a branch the
        processor predicts keeps the phases' chain from sample to sample to
        one addition. */
    template <std::size_t vectors, bool periodic>
    static int stepPhasesOf (LfoPhaseLanes& lanes, float* values, int numSamples) noexcept
    {
        // Unrolled throughout, so that the phases stay in registers.
        constexpr float twoPi = 2.0f * lfoPi;
        Float phase[vectors], step[vectors], offset[vectors];
#pragma GCC unroll 4
        for (std::size_t i = 0; i < vectors; ++i)
        {
            phase[i] = load<Float> (lanes.phase + i * width);
            step[i] = load<Float> (lanes.step + i * width);
            offset[i] = load<Float> (lanes.offset + i * width);
        }

        const auto count = lanes.count;
        int k = 0;
        while (k < numSamples)
        {
            if constexpr (periodic)
            {
                // Whole vectors: what runs past the row is overwritten by
                // the next row or lands in the room past the end.
                float* row = values + static_cast<std::size_t> (k) * count;
#pragma GCC unroll 4
                for (std::size_t i = 0; i < vectors; ++i)
                    store (row + i * width, phase[i] + offset[i]);
            }
            ++k;

            Int over {};
#pragma GCC unroll 4
            for (std::size_t i = 0; i < vectors; ++i)
            {
                phase[i] += step[i];
                over |= phase[i] >= twoPi;
            }
            if (! Lanes::any (over)) [[likely]]
                continue;
            if constexpr (! periodic)
                break;
#pragma GCC unroll 4
            for (std::size_t i = 0; i < vectors; ++i)
                for (auto wraps = phase[i] >= twoPi; Lanes::any (wraps); wraps = phase[i] >= twoPi)
                    phase[i] = wraps ? phase[i] - twoPi : phase[i];
        }

#pragma GCC unroll 4
        for (std::size_t i = 0; i < vectors; ++i)
            store (lanes.phase + i * width, phase[i]);
        return k;
    }

    static void sine (const float* phases, float* values, std::size_t count) noexcept
    {
        using S = SineLanes;
        for (std::size_t e = 0; e < count; e += S::floats)
        {
            const auto s = fastmath::sinLanes<S> (load<typename S::Float> (phases + e));
            if (e + S::floats <= count)
                store (values + e, s);
            else
            {
                float row[S::floats];
                store (row, s);
                std::memcpy (values + e, row, (count - e) * sizeof (float));
            }
        }
    }

    static void smoothTargets (LfoSmoothingLanes& lanes, double* values, int numSamples) noexcept
    {
        withVectors<LfoSmoothingLanes::maxLanes / doublesPerRegister, doublesPerRegister> (
            lanes.count, [&]<std::size_t vectors>() { smoothTargetsOf<vectors> (lanes, values, numSamples); });
    }

    /** The low-pass in `vectors` registers of doubles. Its feed-forward part
        b0 target + b1 x1 + b2 x2 has, from the third sample on, the target in
        x1 and x2 too: then it is the same for every sample, and only the
        feedback part runs on from sample to sample. */
    template <std::size_t vectors>
    static void smoothTargetsOf (LfoSmoothingLanes& lanes, double* values, int numSamples) noexcept
    {
        // Unrolled throughout, so that the filter states stay in registers.
        constexpr std::size_t w = doublesPerRegister;
        Double y1[vectors], y2[vectors];
#pragma GCC unroll 8
        for (std::size_t i = 0; i < vectors; ++i)
        {
            y1[i] = load<Double> (lanes.y1 + i * w);
            y2[i] = load<Double> (lanes.y2 + i * w);
        }

        const auto count = lanes.count;
        const auto samples = static_cast<std::size_t> (numSamples);
        const auto total = samples * count;
        const auto step = [&] (std::size_t k, const Double (&feedForward)[vectors]) {
            Double y[vectors];
#pragma GCC unroll 8
            for (std::size_t i = 0; i < vectors; ++i)
            {
                const auto at = i * w;
                y[i] = (feedForward[i] - load<Double> (lanes.a1 + at) * y1[i] - load<Double> (lanes.a2 + at) * y2[i])
                       / load<Double> (lanes.a0 + at);
                y2[i] = y1[i];
                y1[i] = y[i];
            }
            storeRow (values + k * count, y, count, k * count + vectors * w <= total);
        };

        std::size_t k = 0;
        for (; k < samples && k < 2; ++k)
        {
            Double feedForward[vectors];
#pragma GCC unroll 8
            for (std::size_t i = 0; i < vectors; ++i)
            {
                const auto at = i * w;
                const Double target = load<Double> (lanes.target + at), x1 = load<Double> (lanes.x1 + at);
                feedForward[i] = load<Double> (lanes.b0 + at) * target + load<Double> (lanes.b1 + at) * x1
                                 + load<Double> (lanes.b2 + at) * load<Double> (lanes.x2 + at);
                store (lanes.x2 + at, x1);
                store (lanes.x1 + at, target);
            }
            step (k, feedForward);
        }
        if (k < samples)
        {
            Double feedForward[vectors];
#pragma GCC unroll 8
            for (std::size_t i = 0; i < vectors; ++i)
            {
                const auto at = i * w;
                const Double target = load<Double> (lanes.target + at);
                feedForward[i] = load<Double> (lanes.b0 + at) * target + load<Double> (lanes.b1 + at) * target
                                 + load<Double> (lanes.b2 + at) * target;
            }
            for (; k < samples; ++k)
                step (k, feedForward);
        }

#pragma GCC unroll 8
        for (std::size_t i = 0; i < vectors; ++i)
        {
            store (lanes.y1 + i * w, y1[i]);
            store (lanes.y2 + i * w, y2[i]);
        }
    }

    // Voices ----------------------------------------------------------------

    /** The delays of the width elements from e on, the first at entry j of
        the pattern. */
    template <ChorusDelayLaw law>
    static Float delaysAt (const ChorusVoiceLanes& lanes, std::size_t e, std::size_t j) noexcept
    {
        const Float base = load<Float> (lanes.baseDelay + j);
        if constexpr (law == ChorusDelayLaw::arbeth)
            return load<Float> (lanes.lfoValues + e) * load<Float> (lanes.depthScale + j) * lanes.depth + base
                   + lanes.preDelay;
        constexpr std::size_t half = doublesPerRegister;
        const Double lfoLow = load<Double> (lanes.wideLfoValues + e),
                     lfoHigh = load<Double> (lanes.wideLfoValues + e + half);
        const Double scaleLow = load<Double> (lanes.wideDepthScale + j),
                     scaleHigh = load<Double> (lanes.wideDepthScale + j + half);
        const auto preDelay = static_cast<double> (lanes.preDelay);
        return Lanes::narrow (scaleLow * lfoLow + Lanes::widenLow (base) + preDelay,
                              scaleHigh * lfoHigh + Lanes::widenHigh (base) + preDelay);
    }

    static int delays (const ChorusVoiceLanes& lanes, float* samples, std::size_t count) noexcept
    {
        return lanes.law == ChorusDelayLaw::arbeth ? delaysOf<ChorusDelayLaw::arbeth> (lanes, samples, count)
                                                   : delaysOf<ChorusDelayLaw::lunthe> (lanes, samples, count);
    }

    template <ChorusDelayLaw law>
    static int delaysOf (const ChorusVoiceLanes& lanes, float* samples, std::size_t count) noexcept
    {
        Int shortest = Int {} + INT_MAX;
        PatternPosition at (0);
        for (std::size_t e = 0; e < count; e += width, at.advance (width))
        {
            const Float x = delaysAt<law> (lanes, e, at.entry);
            store (samples + e, x);

            Int whole = Lanes::truncate (x);
            if (e + width > count) // lanes past the end do not count
            {
                Int lane {};
                for (std::size_t l = 0; l < width; ++l)
                    lane[l] = static_cast<std::int32_t> (l);
                whole = lane < static_cast<std::int32_t> (count - e) ? whole : Int {} + INT_MAX;
            }
            shortest = whole < shortest ? whole : shortest;
        }

        int least = INT_MAX;
        for (std::size_t l = 0; l < width; ++l)
            least = shortest[l] < least ? shortest[l] : least;
        return least;
    }

    static bool readVoices (const ChorusVoiceLanes& lanes, const float* samples, const float* inputs, float* reads,
                            float* fed, std::size_t first, std::size_t end, bool shortDelays) noexcept
    {
        const auto read = [&]<bool gains>() {
            if (samples == nullptr && lanes.law == ChorusDelayLaw::arbeth)
                readTaps<Delays::arbeth, gains> (lanes, samples, reads, first, end);
            else if (samples == nullptr)
                readTaps<Delays::lunthe, gains> (lanes, samples, reads, first, end);
            else if (shortDelays)
                readTaps<Delays::givenShort, gains> (lanes, samples, reads, first, end);
            else
                readTaps<Delays::given, gains> (lanes, samples, reads, first, end);
        };
        if (lanes.unitGains)
            read.template operator()<false>();
        else
            read.template operator()<true>();

        // An exponent of all ones (Inf or NaN) carries into the top bit. The
        // flags of all registers gather in one, and each register is stored
        // by itself, which keeps the loop's values in registers.
        using T = TanhLanes;
        Bits flags {};
        for (std::size_t e = first; e < end; e += T::floats)
        {
            const auto sum = load<typename T::Float> (reads + e) + load<typename T::Float> (inputs + e);
            const auto value = fastmath::tanhLanes<T> (sum * lanes.feedback);
            for (std::size_t g = 0; g < T::floats / width; ++g)
            {
                const Float part = value.parts[g];
                store (fed + e + g * width, part);
                flags |= (Lanes::template cast<Bits> (part) & 0x7f800000u) + 0x00800000u;
            }
        }
        std::uint32_t any = 0;
        for (std::size_t l = 0; l < width; ++l)
            any |= flags[l];
        return (any & 0x80000000u) == 0;
    }

    /** Where readTaps takes the delays from: given (of 2 samples or more, or
        also shorter), or taken from the LFO values by a law. */
    enum class Delays
    {
        given,
        givenShort,
        arbeth,
        lunthe
    };

    static void sumVoices (const float* reads, std::size_t rows, float gain, float* left, float* right) noexcept
    {
        // Pairs of left and right voices side by side, width / 2 rows at a
        // time, summed in the order of the voices; two such groups at once
        // while they last, so that their chains of additions overlap.
        constexpr std::size_t voices = ChorusVoiceLanes::voices, rowsAtOnce = width / 2;
        std::size_t k = 0;
        for (; k + 2 * rowsAtOnce <= rows; k += 2 * rowsAtOnce)
        {
            Float sum[2] {};
            for (std::size_t voice = 0; voice < voices; voice += 2)
            {
#pragma GCC unroll 2
                for (std::size_t g = 0; g < 2; ++g)
                    sum[g] += 0.5f * Lanes::loadPairs (reads + (k + g * rowsAtOnce) * voices + voice, voices);
            }
#pragma GCC unroll 2
            for (std::size_t g = 0; g < 2; ++g)
                Lanes::storePairs (sum[g] * gain, left + k + g * rowsAtOnce, right + k + g * rowsAtOnce);
        }
        for (; k < rows; k += rowsAtOnce)
        {
            Float sum {};
            for (std::size_t voice = 0; voice < voices; voice += 2)
                sum += 0.5f * Lanes::loadPairs (reads + k * voices + voice, voices);
            sum *= gain;
            if (k + rowsAtOnce <= rows)
                Lanes::storePairs (sum, left + k, right + k);
            else
            {
                float l[rowsAtOnce], r[rowsAtOnce];
                Lanes::storePairs (sum, l, r);
                std::memcpy (left + k, l, (rows - k) * sizeof (float));
                std::memcpy (right + k, r, (rows - k) * sizeof (float));
            }
        }
    }

    static void writeVoices (const ChorusVoiceLanes& lanes, const float* fed, std::size_t firstRow,
                             std::size_t rows) noexcept
    {
        if (lanes.unitGains)
            writeVoicesOf<false> (lanes, fed, firstRow, rows);
        else
            writeVoicesOf<true> (lanes, fed, firstRow, rows);
    }

    /** writeVoices, with the write gains or (all being 1) without. */
    template <bool gains>
    static void writeVoicesOf (const ChorusVoiceLanes& lanes, const float* fed, std::size_t firstRow,
                               std::size_t rows) noexcept
    {
        // width rows at a time, turned into one register per voice.
        constexpr std::size_t voices = ChorusVoiceLanes::voices;
        std::size_t k = 0;
        for (; k + width <= rows; k += width)
        {
            Float columns[voices];
            Lanes::voiceColumns (fed + k * voices, columns);
#pragma GCC unroll 10
            for (std::size_t v = 0; v < voices; ++v)
            {
                const auto mask = lanes.mask[v];
                const auto at = (lanes.tapBase[v] + 2 + firstRow + k) & mask;
                Float column = columns[v];
                if constexpr (gains)
                    column *= lanes.writeGain[v];
                if (at + width <= mask + 1) [[likely]]
                    store (lanes.line[v] + at, column);
                else
                    for (std::size_t l = 0; l < width; ++l)
                        lanes.line[v][(at + l) & mask] = column[l];
            }
        }
        for (; k < rows; ++k)
            for (std::size_t v = 0; v < voices; ++v)
            {
                float value = fed[k * voices + v];
                if constexpr (gains)
                    value *= lanes.writeGain[v];
                lanes.line[v][(lanes.tapBase[v] + 2 + firstRow + k) & lanes.mask[v]] = value;
            }
    }

    /** The taps are read as four neighbours starting at the oldest, at
        delay i + 2; a delay below 2 reads its taps (all among the three
        newest samples) from the four at 1 to 4 and picks them by i. Several
        registers at a time: their arithmetic takes no comparison, which the
        compiler would take apart lane by lane; the masks come from signs
        spread by arithmetic shifts. With gains, each read is multiplied by
        its voice's read gain. */
    template <Delays source, bool gains>
    static void readTaps (const ChorusVoiceLanes& lanes, const float* samples, float* reads, std::size_t first,
                          std::size_t end) noexcept
    {
        constexpr bool shortDelays = source == Delays::givenShort;
        using R = ReadLanes;
        using RFloat = typename R::Float;
        using RInt = typename R::Int;
        using RBits = typename R::Bits;
        constexpr std::size_t n = R::floats;

        // All ones where a < b, for the small values here; a where mask, else b.
        const auto below = [] (const RInt& a, const RInt& b) {
            return R::template cast<RInt> (R::template cast<RBits> (a) - R::template cast<RBits> (b)) >> 31;
        };
        const auto pick = [] (const RInt& mask, const RFloat& a, const RFloat& b) {
            const auto m = R::template cast<RBits> (mask);
            return R::template cast<RFloat> ((R::template cast<RBits> (a) & m) | (R::template cast<RBits> (b) & ~m));
        };

        PatternPosition at (first);
        for (std::size_t e = first; e < end; e += n, at.advance (n))
        {
            const auto j = at.entry;
            RFloat x;
            if constexpr (source == Delays::arbeth || source == Delays::lunthe)
            {
                constexpr auto law = source == Delays::arbeth ? ChorusDelayLaw::arbeth : ChorusDelayLaw::lunthe;
                x = RFloat::of ([&] (std::size_t g) { return delaysAt<law> (lanes, e + g * width, j + g * width); });
            }
            else
                x = load<RFloat> (samples + e);
            const RInt i = R::truncate (x);
            const RFloat sinceWhole = x - R::toFloat (i);
            const RInt belowWhole = R::template cast<RInt> (sinceWhole) >> 31; // i > x: the floor is i - 1
            const RFloat f = sinceWhole + R::template cast<RFloat> (belowWhole & 0x3f800000); // x - floor (x)
            RInt nearest = i;
            if constexpr (shortDelays) // max (i, 2)
                nearest = i + (below (i, RInt {} + 2) & R::template cast<RInt> (2u - R::template cast<RBits> (i)));

            const RBits start = (load<RBits> (lanes.tapBase + j) + at.rowBase - R::template cast<RBits> (nearest))
                                & load<RBits> (lanes.mask + j);
            RFloat y0, y1, y2, y3; // y0 one sample newer than y1 (delay i), y2 and y3 older
            for (std::size_t g = 0; g < n / width; ++g)
            {
                const float* lane[width];
                for (std::size_t l = 0; l < width; ++l)
                    lane[l] = lanes.line[j + g * width + l] + start.parts[g][l];
                Float taps[4];
                Lanes::loadTaps (lane, taps);
                y3.parts[g] = taps[0];
                y2.parts[g] = taps[1];
                y1.parts[g] = taps[2];
                y0.parts[g] = taps[3];
            }
            if constexpr (shortDelays)
            {
                const RInt above1 = below (RInt {} + 1, i), above0 = below (RInt {}, i),
                           aboveMinus1 = below (RInt {} - 1, i);
                y3 = pick (above1, y3, pick (above0, y2, pick (aboveMinus1, y1, y0)));
                y2 = pick (above1, y2, pick (above0, y1, y0));
                y1 = pick (above1, y1, y0);
            }
            const RFloat a = y3 - y2 - y0 + y1;
            const RFloat b = y0 - y1 - a;
            const RFloat c = y2 - y0;
            const RFloat read = ((a * f + b) * f + c) * f + y1;
            if constexpr (gains)
                store (reads + e, read * load<RFloat> (lanes.readGain + j));
            else
                store (reads + e, read);
        }
    }
};
