#pragma once

#include <vector>

/** The magnitude in dB, at frequency f, of the system whose impulse response
    is h (one DFT bin evaluated at exactly f, in double precision). */
double magnitudeDb (const std::vector<float>& h, double frequency, double sampleRate);

/** Magnitudes of the bilinear-transformed fourth-order Linkwitz-Riley low and
    high passes: 1 / (1 + r^4) and r^4 / (1 + r^4), with r the ratio of the
    prewarped frequency to the prewarped cutoff. */
double linkwitzRileyLowGain (double frequency, double cutoff, double sampleRate);
double linkwitzRileyHighGain (double frequency, double cutoff, double sampleRate);

double gainToDb (double gain);

/** count frequencies spaced evenly in log frequency from low to high. */
std::vector<double> logSpacedFrequencies (double low, double high, int count);
