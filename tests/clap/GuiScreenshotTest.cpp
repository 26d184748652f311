#include "tests/clap/EditorFixture.h"
#include "tests/clap/EditorPixels.h"
#include "tests/clap/Screenshot.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <random>
#include <string>
#include <vector>

// Screenshots of the embedded editor for a person to look at: the spectrum
// playing, each band's page and the information popup.
namespace quillane::test
{
namespace
{
TEST_F (EmbeddedGui, ScreenshotOfTheSpectrumWithASineAndNoisePlaying)
{
    ASSERT_NO_FATAL_FAILURE (embedAndShow (3));
    session.moveTo (20, 300);
    pump (std::chrono::milliseconds (300));
    const auto silent = look();

    // About two seconds of a 1 kHz sine with noise, in real-time blocks.
    constexpr std::uint32_t frames = 512;
    ChannelBuffers audio (2, frames);
    std::mt19937 random (5);
    std::uniform_real_distribution<float> noise (-0.1f, 0.1f);
    double phase = 0.0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (2);
    while (std::chrono::steady_clock::now() < end)
    {
        for (std::uint32_t i = 0; i < frames; ++i)
        {
            const auto sample = (float) (0.9 * std::sin (phase)) + noise (random);
            audio.channel (0)[i] = audio.channel (1)[i] = sample;
            phase += 2.0 * 3.14159265358979 * 1000.0 / 48000.0;
        }
        processInPlace (audio, frames);
        pump (std::chrono::milliseconds (10));
    }

    const auto playing = look();
    const auto path = saveScreenshot (playing, 650, 550, "editor-sine-and-noise");
    EXPECT_FALSE (path.empty());
    std::cout << "screenshot: " << path << std::endl;

    // The spectrum moved under the tabs and the buttons, and the band
    // strip's level meters rose (at x 45..55 and 269..279 of the window,
    // y 215..325); nothing else did.
    const auto inMeters = [] (int x, int y) {
        return y >= 215 && y < 325 && ((x >= 45 && x < 55) || (x >= 269 && x < 279));
    };
    int changedInPanel = 0, changedInMeters = 0, changedOutside = 0;
    for (int y = 0; y < 550; ++y)
        for (int x = 0; x < 650; ++x)
        {
            const bool changed = contrast (pixelAt (playing, x, y), pixelAt (silent, x, y)) > 8;
            const bool inPanel = x >= 40 && x < 610 && y < 200;
            (inPanel ? changedInPanel : inMeters (x, y) ? changedInMeters : changedOutside) += changed ? 1 : 0;
        }
    EXPECT_GT (changedInMeters, 100);
    EXPECT_GT (changedInPanel, 5000);
    EXPECT_EQ (changedOutside, 0);
}

TEST_F (EmbeddedGui, ShowsEachBandPageAndThePopup)
{
    ASSERT_NO_FATAL_FAILURE (embedAndShow (5));

    // Each band's page in turn, the spectrum above it; the pages differ
    // (their band colour, and only band 0 has no low cut).
    std::vector<std::uint32_t> previous;
    for (int band = 0; band < 5; ++band)
    {
        SCOPED_TRACE (band);
        click (at::bandButton (band, 5));
        pump (std::chrono::milliseconds (500));
        const auto pixels = capture ("band-page-" + std::to_string (band));
        if (pixels.size() != 650u * 550u)
            return;

        const auto page = region (pixels, 40, 210, 570, 300);
        if (! previous.empty())
        {
            EXPECT_GT (shareThatDiffers (page, previous), 0.01) << "the page did not change";
        }
        previous = page;

        // The low cut's label strip ("Low Cut" in white) at the bottom of
        // the crossover column.
        int labelInk = 0;
        for (const auto pixel : region (pixels, 294, 315, 61, 15))
            labelInk += (pixel >> 16 & 0xff) > 200 && (pixel >> 8 & 0xff) > 200 && (pixel & 0xff) > 200 ? 1 : 0;
        if (band == 0)
        {
            EXPECT_EQ (labelInk, 0) << "band 0 has no low cut";
        }
        else
        {
            EXPECT_GT (labelInk, 10) << "a low-cut knob";
        }
    }

    // The header opens the popup in the page's place, the cross closes it.
    const auto before = region (capture ("band-page-before-popup"), 40, 210, 570, 300);
    click (at::header);
    const auto popup = region (capture ("info-popup"), 40, 210, 570, 300);
    EXPECT_GT (shareThatDiffers (popup, before), 0.3) << "no popup";
    click (at::popupCross);
    const auto after = region (capture ("band-page-after-popup"), 40, 210, 570, 300);
    EXPECT_LT (shareThatDiffers (after, before), 0.05) << "the page is back";
}
} // namespace
} // namespace quillane::test
