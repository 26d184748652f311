#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace quillane::test
{

// Non-interleaved float audio of a fixed channel and frame count, with the channel
// pointer array that a clap_audio_buffer_t takes.
class ChannelBuffers
{
public:
    ChannelBuffers (std::uint32_t channelCount, std::uint32_t frameCount, float value = 0.0f);
    ChannelBuffers (const ChannelBuffers&) = delete;
    ChannelBuffers& operator= (const ChannelBuffers&) = delete;

    std::uint32_t channelCount() const { return static_cast<std::uint32_t> (m_pointers.size()); }
    std::uint32_t frameCount() const { return m_frameCount; }
    float* channel (std::uint32_t index) { return m_pointers.at (index); }
    const float* channel (std::uint32_t index) const { return m_pointers.at (index); }
    std::span<float* const> pointers() const { return m_pointers; }
    void fill (float value);

private:
    std::uint32_t m_frameCount;
    std::vector<float> m_samples;
    std::vector<float*> m_pointers;
};

} // namespace quillane::test
