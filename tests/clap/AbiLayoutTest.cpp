// The CLAP ABI declarations: the layout checks at compile time (AbiLayoutChecks.h, also
// compiled as C) and the values a host compares at run time.
#include "tests/clap/AbiLayoutChecks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

// Declared by hand, as the C file has no header. Without extern "C" the C++ compiler would mangle
// the name and the link would fail.
extern "C" int quillaneAbiLayoutCheckedInC (void);

namespace
{

TEST (ClapAbi, VersionIsOneTwoZero)
{
    EXPECT_EQ (CLAP_VERSION.major, 1u);
    EXPECT_EQ (CLAP_VERSION.minor, 2u);
    EXPECT_EQ (CLAP_VERSION.revision, 0u);
    constexpr clap_version_t initialised = CLAP_VERSION_INIT;
    // Comparing raw bytes is sound because the struct is three 32-bit numbers in 12 bytes, with no
    // padding of undefined content.
    EXPECT_EQ (std::memcmp (&initialised, &CLAP_VERSION, sizeof initialised), 0);
    // GE must hold on equality and LT must look as far as the revision, so the two together place
    // the version at exactly 1.2.0.
    EXPECT_TRUE (CLAP_VERSION_GE (1, 2, 0));
    EXPECT_TRUE (CLAP_VERSION_LT (1, 2, 1));
    // Runs the compatibility check as the C compiler built it, which also proves that the C
    // translation unit is linked in.
    EXPECT_TRUE (quillaneAbiLayoutCheckedInC());
}

TEST (ClapAbi, OnlyDevelopmentVersionsAreIncompatible)
{
    struct Case
    {
        clap_version_t version;
        bool compatible;
    };
    // The major number alone decides: 0.26.3 fails despite its high minor, while 2.0.0 passes
    // although it is newer than these headers.
    constexpr Case cases[] {
        { { 0, 0, 0 }, false }, { { 0, 26, 3 }, false }, { { 1, 0, 0 }, true },
        { { 1, 2, 0 }, true },  { { 1, 9, 9 }, true },   { { 2, 0, 0 }, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (clap_version_is_compatible (c.version), c.compatible)
            << c.version.major << '.' << c.version.minor << '.' << c.version.revision;
}

TEST (ClapAbi, FixedPointFactorsAreTwoToThe31)
{
    // 2 to the 31 is one more than a signed 32-bit integer can hold, so the expected value is
    // spelled as int64_t.
    EXPECT_EQ (CLAP_BEATTIME_FACTOR, int64_t { 2147483648 });
    EXPECT_EQ (CLAP_SECTIME_FACTOR, int64_t { 2147483648 });
}

// A host finds factories, extensions, port types and window systems by these exact texts.
TEST (ClapAbi, IdentifierTexts)
{
    struct Case
    {
        const char* declared;
        std::string_view expected;
    };
    // "stereo" is expected twice, as a port type and as a plug-in feature: two constants that
    // share a text.
    const Case cases[] {
        { CLAP_PLUGIN_FACTORY_ID, "clap.plugin-factory" },
        { CLAP_EXT_PARAMS, "clap.params" },
        { CLAP_EXT_STATE, "clap.state" },
        { CLAP_EXT_AUDIO_PORTS, "clap.audio-ports" },
        { CLAP_EXT_AUDIO_PORTS_ACTIVATION, "clap.audio-ports-activation/2" },
        { CLAP_EXT_AUDIO_PORTS_ACTIVATION_COMPAT, "clap.audio-ports-activation/draft-2" },
        { CLAP_EXT_LATENCY, "clap.latency" },
        { CLAP_EXT_TAIL, "clap.tail" },
        { CLAP_EXT_RENDER, "clap.render" },
        { CLAP_EXT_TRACK_INFO, "clap.track-info/1" },
        { CLAP_EXT_TRACK_INFO_COMPAT, "clap.track-info.draft/1" },
        { CLAP_EXT_NOTE_PORTS, "clap.note-ports" },
        { CLAP_EXT_TIMER_SUPPORT, "clap.timer-support" },
        { CLAP_EXT_POSIX_FD_SUPPORT, "clap.posix-fd-support" },
        { CLAP_EXT_GUI, "clap.gui" },
        { CLAP_EXT_LOG, "clap.log" },
        { CLAP_EXT_THREAD_CHECK, "clap.thread-check" },
        { CLAP_PORT_MONO, "mono" },
        { CLAP_PORT_STEREO, "stereo" },
        { CLAP_WINDOW_API_WIN32, "win32" },
        { CLAP_WINDOW_API_COCOA, "cocoa" },
        { CLAP_WINDOW_API_X11, "x11" },
        { CLAP_WINDOW_API_WAYLAND, "wayland" },
        { CLAP_PLUGIN_FEATURE_AUDIO_EFFECT, "audio-effect" },
        { CLAP_PLUGIN_FEATURE_STEREO, "stereo" },
    };
    // The string_view makes this a comparison of characters; two const char pointers would be
    // compared by address.
    for (const auto& c : cases)
        EXPECT_EQ (std::string_view { c.declared }, c.expected);
}

} // namespace
