/*
 * Keeps all channels in one contiguous block of samples, with one pointer per channel into it.
 */
#include "tests/host/ChannelBuffers.h"

#include <algorithm>

namespace quillane::test
{

ChannelBuffers::ChannelBuffers (std::uint32_t channelCount, std::uint32_t frameCount, float value)
    : m_frameCount (frameCount),
      m_samples (static_cast<std::size_t> (channelCount) * frameCount, value),
      m_pointers (channelCount)
{
    // With 2 channels of 64 frames, channel 1 starts at sample 64.
    for (std::uint32_t c = 0; c < channelCount; ++c)
        m_pointers[c] = m_samples.data() + static_cast<std::size_t> (c) * frameCount;
}

void ChannelBuffers::fill (float value)
{
    std::fill (m_samples.begin(), m_samples.end(), value);
}

} // namespace quillane::test
