#pragma once

#include "tests/clap/QuillaneFixture.h"
#include "tests/clap/WindowSession.h"
#include "tests/support/TemporaryUserProfile.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillane::test
{
/** Stores a user scale in the settings file the editor reads. */
void storeUserScale (const testsupport::TemporaryUserProfile& profile, double scale);

/** Points of the editor's window at scale 1. The band page lies at
    (40, 210, 570, 300): the band strip in its upper left, the crossover
    column at x 289..360 (high cut on top), the header in the lower right;
    the information popup takes the page's place. */
namespace at
{
/** The band buttons share the visualiser's width with gaps of 5, 30 below
    its top. */
inline std::pair<int, int> bandButton (int band, int bandCount)
{
    const double width = (570.0 - 5.0 * (bandCount - 1)) / bandCount;
    return { 40 + (int) (band * (width + 5.0) + width / 2.0), 45 };
}
constexpr std::pair<int, int> globalSwitch { 20, 145 };
constexpr std::pair<int, int> mute { 120, 225 };
constexpr std::pair<int, int> highCut { 324, 240 };
constexpr std::pair<int, int> header { 487, 422 };
constexpr std::pair<int, int> popupCross { 595, 225 };
constexpr std::pair<int, int> scaleChooser { 595, 495 };
} // namespace at

/** The plug-in's "clap.gui" in a fresh host, with a user profile of the
    test's own; the editor, once created, is destroyed at the end. */
class Gui : public QuillaneTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    void create();

    /** Destroys the editor, as a host closing it does. */
    void close();

    /** The editor's size as the host asks for it. */
    std::pair<std::uint32_t, std::uint32_t> size() const;

    std::optional<testsupport::TemporaryUserProfile> profile;
    const clap_plugin_gui_t* gui = nullptr;
    bool created = false;
};

/** The editor embedded in a window of the test's own on the display,
    driven with the pointer as a user drives it. */
class EmbeddedGui : public Gui
{
protected:
    void SetUp() override;

    /** Creates the editor at a host scale and shows it in a new window of
        the editor's size, then lets it paint. */
    void showEditor (double hostScale = 1.0);

    /** Creates another instance's editor at scale 1 and shows it in a new
        window of its size, returned in window. */
    void showAnotherEditor (PluginInstance& instance, clap_window_t& window);

    /** Activates, shows the editor and lets the band selector settle on a
        band count. */
    void embedAndShow (int bandCount = 1, double hostScale = 1.0);

    /** Runs the host's side of the event loop for a while. */
    void pump (std::chrono::milliseconds duration);

    /** The window as the user sees it now. */
    std::vector<std::uint32_t> look();

    /** The window as the user sees it, at the editor's base size times the
        scale, also saved as a screenshot for a person to look at. */
    std::vector<std::uint32_t> capture (const std::string& snapshotName, int scale = 1);

    void click (std::pair<int, int> point);

    /** Opens the information popup through the band page's header. */
    void openInfoPopup();

    /** Opens the popup's scale menu: eight rows of 25 units, "50%" to
        "400%", inside a thin border. Its area on the screen, if it opened. */
    std::optional<WindowSession::ScreenArea> openScaleMenu();

    /** Clicks a row of the open scale menu (0 for "50%" to 7 for "400%"). */
    void chooseScaleRow (const WindowSession::ScreenArea& menu, int row);

    /** Chooses a user scale through the popup and its menu, as a user does. */
    void chooseScale (int row);

    /** Sets the band count as the host would and lets the band selector
        settle on its new widths. */
    void setBandCount (int count);

    /** What the plug-in sent in one block with no input events: gestures
        and values of one parameter. */
    struct Sent
    {
        int begins = 0, ends = 0;
        std::vector<double> values;
    };
    Sent processAndCollect (const std::string& identifier);
    /** The same for another instance, active and processing. */
    static Sent processAndCollect (PluginInstance& instance, const std::string& identifier);

    /** The host switches the global enable off; the switch, painted on in
        painted, shows it. */
    void expectTheSwitchToShowTheHostSwitchingOff (const std::vector<std::uint32_t>& painted);

    // Destroyed after TearDown, so the editor never outlives its parent window.
    WindowSession session;
    clap_window_t parent {};
};
} // namespace quillane::test
