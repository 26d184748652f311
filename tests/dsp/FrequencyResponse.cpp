/*
 * Supplies expected and measured gains for filter tests. A measured impulse response becomes a
 * level in dB at one frequency, while the ideal crossover gains come from a prewarped frequency
 * ratio and are linear.
 */
#include "FrequencyResponse.h"

#include <cmath>
#include <complex>
#include <numbers>

double magnitudeDb (const std::vector<float>& h, double frequency, double sampleRate)
{
    const auto omega = 2.0 * std::numbers::pi * frequency / sampleRate;
    std::complex<double> sum;
    for (std::size_t n = 0; n < h.size(); ++n)
        sum += (double) h[n] * std::polar (1.0, -omega * (double) n);
    return gainToDb (std::abs (sum));
}

namespace
{
double warpedRatioToTheFourth (double frequency, double cutoff, double sampleRate)
{
    // The ratio is 1 at the cutoff, so both passes give 0.5, about -6 dB, and their gains add up
    // to 1 at other frequencies too.
    const auto r = std::tan (std::numbers::pi * frequency / sampleRate)
                   / std::tan (std::numbers::pi * cutoff / sampleRate);
    return r * r * r * r;
}
} // namespace

double linkwitzRileyLowGain (double frequency, double cutoff, double sampleRate)
{
    return 1.0 / (1.0 + warpedRatioToTheFourth (frequency, cutoff, sampleRate));
}

double linkwitzRileyHighGain (double frequency, double cutoff, double sampleRate)
{
    const auto r4 = warpedRatioToTheFourth (frequency, cutoff, sampleRate);
    return r4 / (1.0 + r4);
}

double gainToDb (double gain)
{
    return 20.0 * std::log10 (gain);
}

std::vector<double> logSpacedFrequencies (double low, double high, int count)
{
    std::vector<double> frequencies;
    // From 20 to 20000 with count 4 this gives 20, 200, 2000 and 20000. The count must be at least
    // 2, as the divisor is count - 1.
    for (int i = 0; i < count; ++i)
        frequencies.push_back (low * std::pow (high / low, (double) i / (count - 1)));
    return frequencies;
}
