#pragma once

#include "clap/abi/clap.h"

#include "core/UntrustedXml.h"

/** Largest state accepted from a host. */
constexpr size_t maxStateBytes = kel::maxXmlTextBytes;

/** Writes all of data, however few bytes the host takes per call. */
bool writeAll (const clap_ostream_t& stream, const juce::MemoryBlock& data);

/** Reads until the end of the stream; fails on a read error or a state over
    the size limit. */
bool readAll (const clap_istream_t& stream, juce::MemoryBlock& data);

/** True when the processor takes the bytes as a state: a document that
    gin::parseStateDocument accepts. */
bool isXmlState (const juce::MemoryBlock& data);
