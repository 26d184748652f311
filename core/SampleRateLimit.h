#pragma once

/** The highest sample rate the plug-in runs at: the CLAP layer clamps a
    host's rate to it, and the analyser ring, five seconds long, is sized for
    no higher rate. */
inline constexpr double highestSampleRate = 1536000.0;
