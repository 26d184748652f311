#pragma once

#include "clap/abi/clap.h"

#include "core/TextParsing.h"

/** Largest state accepted from a host. */
constexpr size_t maxStateBytes = kel::maxXmlTextBytes;

/** Writes all of data, however few bytes the host takes per call. */
bool writeAll (const clap_ostream_t& stream, const juce::MemoryBlock& data);

/** Reads until the end of the stream; fails on a read error or a state over
    the size limit. */
bool readAll (const clap_istream_t& stream, juce::MemoryBlock& data);

/** True when the bytes parse as an XML document the processor will accept. */
bool isXmlState (const juce::MemoryBlock& data);
