/*
 * Plays the plug-in's side against a host that has no plug-in attached. The tests fetch host
 * extensions by id, call their function pointers and then read what the host recorded through its
 * own accessors. The fixture builds a new host for each test, so counts, timers and descriptors
 * start from nothing. The thread test also calls in from other threads, since those answers depend
 * on the caller.
 */
#include "tests/host/TestHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <thread>

namespace quillane::test
{
namespace
{

class TestHostTest : public ::testing::Test
{
protected:
    // The lookup returns an untyped pointer and the cast checks nothing, so Extension must be the
    // struct that belongs to the id. Tests that only ask whether an extension exists use void.
    template <typename Extension>
    const Extension* extension (const char* id) const
    {
        return static_cast<const Extension*> (clap->get_extension (clap, id));
    }

    // Must stay declared before `clap`, whose initialiser calls into it.
    TestHost host;
    const clap_host_t* clap = host.clapHost();
};

TEST_F (TestHostTest, DescribesItselfAsACompatibleHost)
{
    EXPECT_TRUE (clap_version_is_compatible (clap->clap_version));
    // The C callbacks receive only the clap_host_t, and host_data leads from there back to the C++
    // object.
    EXPECT_EQ (clap->host_data, &host);
    EXPECT_STRNE (clap->name, "");
    EXPECT_STRNE (clap->version, "");
}

// Withdrawing an extension affects that id alone and can be undone. Unknown and null ids both get
// a null answer.
TEST_F (TestHostTest, OffersItsExtensionsUntilWithdrawn)
{
    const char* offered[]
    {
        CLAP_EXT_PARAMS, CLAP_EXT_STATE, CLAP_EXT_LOG, CLAP_EXT_THREAD_CHECK, CLAP_EXT_LATENCY, CLAP_EXT_TAIL,
            CLAP_EXT_AUDIO_PORTS, CLAP_EXT_NOTE_PORTS, CLAP_EXT_GUI, CLAP_EXT_TIMER_SUPPORT, CLAP_EXT_TRACK_INFO,
            CLAP_EXT_TRACK_INFO_COMPAT,
#if ! defined(_WIN32)
            CLAP_EXT_POSIX_FD_SUPPORT,
#endif
    };
    for (const char* id : offered)
        EXPECT_NE (extension<void> (id), nullptr) << id;
    EXPECT_EQ (extension<void> ("clap.unknown"), nullptr);
    EXPECT_EQ (clap->get_extension (clap, nullptr), nullptr);

    host.setExtensionOffered (CLAP_EXT_TIMER_SUPPORT, false);
    EXPECT_EQ (extension<void> (CLAP_EXT_TIMER_SUPPORT), nullptr);
    EXPECT_NE (extension<void> (CLAP_EXT_PARAMS), nullptr);
    host.setExtensionOffered (CLAP_EXT_TIMER_SUPPORT, true);
    EXPECT_NE (extension<void> (CLAP_EXT_TIMER_SUPPORT), nullptr);
}

TEST_F (TestHostTest, CountsEveryNotificationCall)
{
    const auto* params = extension<clap_host_params_t> (CLAP_EXT_PARAMS);
    const auto* state = extension<clap_host_state_t> (CLAP_EXT_STATE);
    const auto* latency = extension<clap_host_latency_t> (CLAP_EXT_LATENCY);
    const auto* tail = extension<clap_host_tail_t> (CLAP_EXT_TAIL);
    const auto* audioPorts = extension<clap_host_audio_ports_t> (CLAP_EXT_AUDIO_PORTS);
    const auto* notePorts = extension<clap_host_note_ports_t> (CLAP_EXT_NOTE_PORTS);
    const auto* gui = extension<clap_host_gui_t> (CLAP_EXT_GUI);

    // Pairs a counter with a call that should raise it. The lambdas capture by reference, which
    // works because the extension pointers outlive the table.
    struct Case
    {
        HostCall call;
        std::function<void()> make;
    };
    const Case cases[] {
        { HostCall::RequestRestart, [&] { clap->request_restart (clap); } },
        { HostCall::RequestProcess, [&] { clap->request_process (clap); } },
        { HostCall::RequestCallback, [&] { clap->request_callback (clap); } },
        { HostCall::ParamsRescan, [&] { params->rescan (clap, CLAP_PARAM_RESCAN_VALUES); } },
        { HostCall::ParamsClear, [&] { params->clear (clap, 7, CLAP_PARAM_CLEAR_AUTOMATIONS); } },
        { HostCall::ParamsRequestFlush, [&] { params->request_flush (clap); } },
        { HostCall::StateMarkDirty, [&] { state->mark_dirty (clap); } },
        { HostCall::LatencyChanged, [&] { latency->changed (clap); } },
        { HostCall::TailChanged, [&] { tail->changed (clap); } },
        { HostCall::AudioPortsRescan, [&] { audioPorts->rescan (clap, CLAP_AUDIO_PORTS_RESCAN_NAMES); } },
        { HostCall::NotePortsRescan, [&] { notePorts->rescan (clap, CLAP_NOTE_PORTS_RESCAN_ALL); } },
        { HostCall::GuiResizeHintsChanged, [&] { gui->resize_hints_changed (clap); } },
        { HostCall::GuiRequestResize, [&] { gui->request_resize (clap, 650, 550); } },
        { HostCall::GuiRequestShow, [&] { gui->request_show (clap); } },
        { HostCall::GuiRequestHide, [&] { gui->request_hide (clap); } },
        { HostCall::GuiClosed, [&] { gui->closed (clap, true); } },
    };
    // Each call is made twice, so a counter that only noted that a call had happened would stop at
    // 1 and fail.
    for (const auto& c : cases)
    {
        c.make();
        c.make();
        EXPECT_EQ (host.callCount (c.call), 2) << static_cast<int> (c.call);
    }
    // Rescan flags accumulate across calls: VALUES from the loop and TEXT from here are both set
    // afterwards. Repeating a flag changes nothing, as the audio ports flags show.
    params->rescan (clap, CLAP_PARAM_RESCAN_TEXT);
    EXPECT_EQ (host.paramsRescanFlags(), CLAP_PARAM_RESCAN_VALUES | CLAP_PARAM_RESCAN_TEXT);
    EXPECT_EQ (host.audioPortsRescanFlags(), std::uint32_t { CLAP_AUDIO_PORTS_RESCAN_NAMES });
    ASSERT_TRUE (host.lastParamsClear());
    EXPECT_EQ (host.lastParamsClear()->paramId, 7u);
    EXPECT_EQ (host.lastParamsClear()->flags, clap_param_clear_flags { CLAP_PARAM_CLEAR_AUTOMATIONS });
    EXPECT_EQ (host.lastRequestedSize(), (GuiSize { 650, 550 }));
    EXPECT_EQ (host.lastClosedWasDestroyed(), true);

    // The reset also clears the rescan flags and the last recorded size and parameter clear, not
    // just the counters. The loop checks every row again, so no counter may keep its 2.
    host.resetCallCounts();
    for (const auto& c : cases)
        EXPECT_EQ (host.callCount (c.call), 0);
    EXPECT_EQ (host.paramsRescanFlags(), 0u);
    EXPECT_FALSE (host.lastRequestedSize());
    EXPECT_FALSE (host.lastParamsClear());
}

// Ids must be distinct and differ from CLAP_INVALID_ID, with which both variables start so that an
// id left unwritten would be noticed.
TEST_F (TestHostTest, RecordsTimersAndRefusesUnknownOnes)
{
    const auto* timers = extension<clap_host_timer_support_t> (CLAP_EXT_TIMER_SUPPORT);
    clap_id first = CLAP_INVALID_ID;
    clap_id second = CLAP_INVALID_ID;
    ASSERT_TRUE (timers->register_timer (clap, 33, &first));
    ASSERT_TRUE (timers->register_timer (clap, 50, &second));
    EXPECT_NE (first, second);
    EXPECT_NE (first, CLAP_INVALID_ID);
    // Without a place to store the id, the host refuses and records no timer, as the size of 2
    // below confirms.
    EXPECT_FALSE (timers->register_timer (clap, 10, nullptr));

    ASSERT_EQ (host.timers().size(), 2u);
    EXPECT_EQ (host.timers()[1].periodMs, 50u);
    // Removing the first timer moves the second to index 0. Removing the same id again is refused.
    EXPECT_TRUE (timers->unregister_timer (clap, first));
    EXPECT_FALSE (timers->unregister_timer (clap, first));
    ASSERT_EQ (host.timers().size(), 1u);
    EXPECT_EQ (host.timers()[0].id, second);
    // Refused calls count too: two registrations succeeded and one failed, and one removal
    // succeeded and one failed.
    EXPECT_EQ (host.callCount (HostCall::RegisterTimer), 3);
    EXPECT_EQ (host.callCount (HostCall::UnregisterTimer), 2);
    EXPECT_EQ (host.runTimers(), 0); // no plug-in attached
}

#if ! defined(_WIN32)
// The numbers 5 and 6 are only entries in the host's list here; nothing is opened or polled. A
// descriptor can be registered once, even with different flags, and its flags change only through
// modify_fd.
TEST_F (TestHostTest, RecordsDescriptorsAndRefusesDuplicatesAndUnknownOnes)
{
    const auto* fds = extension<clap_host_posix_fd_support_t> (CLAP_EXT_POSIX_FD_SUPPORT);
    EXPECT_TRUE (fds->register_fd (clap, 5, CLAP_POSIX_FD_READ));
    EXPECT_FALSE (fds->register_fd (clap, 5, CLAP_POSIX_FD_WRITE));
    EXPECT_FALSE (fds->register_fd (clap, -1, CLAP_POSIX_FD_READ));
    EXPECT_TRUE (fds->modify_fd (clap, 5, CLAP_POSIX_FD_READ | CLAP_POSIX_FD_WRITE));
    EXPECT_FALSE (fds->modify_fd (clap, 6, CLAP_POSIX_FD_READ));
    ASSERT_EQ (host.fds().size(), 1u);
    EXPECT_EQ (host.fds()[0].flags, clap_posix_fd_flags_t { CLAP_POSIX_FD_READ | CLAP_POSIX_FD_WRITE });
    EXPECT_TRUE (fds->unregister_fd (clap, 5));
    EXPECT_FALSE (fds->unregister_fd (clap, 5));
    EXPECT_TRUE (host.fds().empty());
    // Includes the refused call for descriptor 6.
    EXPECT_EQ (host.callCount (HostCall::ModifyFd), 2);
}
#endif

// A thread has one of three roles: main, audio or neither. A plain second thread is neither.
TEST_F (TestHostTest, TellsTheMainThreadFromTheAudioThread)
{
    const auto* check = extension<clap_host_thread_check_t> (CLAP_EXT_THREAD_CHECK);
    EXPECT_TRUE (check->is_main_thread (clap));
    EXPECT_FALSE (check->is_audio_thread (clap));

    // Start as true, so the expected false can only come from the thread having written it.
    bool otherMain = true;
    bool otherAudio = true;
    // Joining at once ends the thread before the flags are read, so there is no data race on them.
    std::thread ([&] {
        otherMain = check->is_main_thread (clap);
        otherAudio = check->is_audio_thread (clap);
    }).join();
    EXPECT_FALSE (otherMain);
    EXPECT_FALSE (otherAudio);

    {
        // The scope gives the audio role to the thread that creates it, and to no other. While it
        // lives, the main thread stops counting as main; both answers revert when the block
        // closes.
        const TestHost::AudioThreadScope audio (host);
        EXPECT_TRUE (check->is_audio_thread (clap));
        EXPECT_FALSE (check->is_main_thread (clap));
        std::thread ([&] { otherAudio = check->is_audio_thread (clap); }).join();
        EXPECT_FALSE (otherAudio);
    }
    EXPECT_TRUE (check->is_main_thread (clap));
    EXPECT_FALSE (check->is_audio_thread (clap));

    // The role isn't tied to the main thread: another thread can take it on and give it up when
    // its scope ends.
    std::thread ([&] {
        const TestHost::AudioThreadScope audio (host);
        otherAudio = check->is_audio_thread (clap);
        otherMain = check->is_main_thread (clap);
    }).join();
    EXPECT_TRUE (otherAudio);
    EXPECT_FALSE (otherMain);
}

TEST_F (TestHostTest, RecordsLogMessagesAndAnswersTrackInfoWhenSet)
{
    const auto* log = extension<clap_host_log_t> (CLAP_EXT_LOG);
    log->log (clap, CLAP_LOG_INFO, "hello");
    // A null text must be accepted and still leave an entry, with its severity kept.
    log->log (clap, CLAP_LOG_DEBUG, nullptr);
    ASSERT_EQ (host.logMessages().size(), 2u);
    EXPECT_EQ (host.logMessages()[0].message, "hello");
    EXPECT_EQ (host.logMessages()[1].severity, CLAP_LOG_DEBUG);

    const auto* trackInfo = extension<clap_host_track_info_t> (CLAP_EXT_TRACK_INFO);
    clap_track_info_t info {};
    // The extension is offered from the start, but it answers false until the test supplies a
    // track. Both queries count, hence the 2 below.
    EXPECT_FALSE (trackInfo->get (clap, &info));
    clap_track_info_t set {};
    set.flags = CLAP_TRACK_INFO_HAS_TRACK_NAME;
    std::strcpy (set.name, "Drums");
    host.setTrackInfo (set);
    ASSERT_TRUE (trackInfo->get (clap, &info));
    EXPECT_STREQ (info.name, "Drums");
    EXPECT_EQ (host.callCount (HostCall::TrackInfoGet), 2);
}

} // namespace
} // namespace quillane::test
