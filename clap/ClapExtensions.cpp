/*
 * Maps the extension ids a host asks for to static C function tables and routes their calls to a
 * plug-in instance. The tables hold no state: a call that needs the instance finds it again from
 * the clap_plugin_t it is handed, so all instances share the same tables. Parameter, state, render
 * and track calls end in ClapPlugin or its parameter bridge; timer, descriptor and editor calls
 * end in its ClapGui. The port, latency and tail answers are constants and have to agree with what
 * ClapPlugin::processAudio does with its buffers.
 */
#include "clap/ClapExtensions.h"

#include "clap/ClapPlugin.h"
#include "clap/EntryPointGuard.h"
#include "gui/toolkit/GuiConstants.h"

#include <cstring>

// The C tables of the extensions the plug-in offers. Each entry forwards to
// the ClapPlugin behind the clap_plugin_t; every one that runs the plug-in's
// code is guarded, so no exception reaches the host.
namespace
{
ClapPlugin& pluginOf (const clap_plugin_t* plugin)
{
    return ClapPlugin::from (plugin);
}

// Entries are filled by position, here and in the tables below, so their order has to be that of
// the CLAP struct's members. The lambdas capture pointers and plain numbers by value, and guarded
// runs them before the entry returns; a getter that throws answers false.
const clap_plugin_params_t paramsExtension {
    [] (const clap_plugin_t* p) { return pluginOf (p).getParameters().count(); },
    [] (const clap_plugin_t* p, uint32_t index, clap_param_info_t* info) {
        return guarded ([=] { return pluginOf (p).getParameters().getInfo (index, info); });
    },
    [] (const clap_plugin_t* p, clap_id id, double* value) {
        return guarded ([=] { return pluginOf (p).getParameters().getValue (id, value); });
    },
    [] (const clap_plugin_t* p, clap_id id, double value, char* display, uint32_t size) {
        return guarded ([=] { return pluginOf (p).getParameters().valueToText (id, value, display, size); });
    },
    [] (const clap_plugin_t* p, clap_id id, const char* display, double* value) {
        return guarded ([=] { return pluginOf (p).getParameters().textToValue (id, display, value); });
    },
    [] (const clap_plugin_t* p, const clap_input_events_t* in, const clap_output_events_t* out) {
        guarded ([=] { pluginOf (p).flushParameters (in, out); });
    },
};

// Both entries turn a null stream down before it is dereferenced for the reference that saveState
// and loadState take. The host sees the same false for a null stream, a failed transfer and an
// exception.
const clap_plugin_state_t stateExtension {
    [] (const clap_plugin_t* p, const clap_ostream_t* stream) {
        return stream != nullptr && guarded ([=] { return pluginOf (p).saveState (*stream); });
    },
    [] (const clap_plugin_t* p, const clap_istream_t* stream) {
        return stream != nullptr && guarded ([=] { return pluginOf (p).loadState (*stream); });
    },
};

void fillPortInfo (clap_audio_port_info_t& info, const char* name)
{
    // Clearing the struct zeroes the name too, so copying at most size - 1 characters leaves a
    // terminating zero even when the name fills the array.
    info = {};
    info.id = 0;
    std::strncpy (info.name, name, sizeof (info.name) - 1);
    info.flags = CLAP_AUDIO_PORT_IS_MAIN;
    info.channel_count = 2;
    info.port_type = CLAP_PORT_STEREO;
    // The pair is given as a port id. Input and output both have id 0, so each names the other and
    // the host may pass one buffer for both; processAudio then skips its copy.
    info.in_place_pair = 0;
}

const clap_plugin_audio_ports_t audioPortsExtension {
    [] (const clap_plugin_t*, bool) -> uint32_t { return 1; },
    [] (const clap_plugin_t*, uint32_t index, bool isInput, clap_audio_port_info_t* info) {
        if (index != 0 || info == nullptr)
            return false;

        fillPortInfo (*info, isInput ? "Input" : "Output");
        return true;
    },
};

// Ports cannot be switched while processing. The second entry accepts the index of the one port
// and stores nothing: processAudio goes by the buffers that each block brings.
const clap_plugin_audio_ports_activation_t audioPortsActivationExtension {
    [] (const clap_plugin_t*) { return false; },
    [] (const clap_plugin_t*, bool, uint32_t portIndex, bool, uint32_t) { return portIndex == 0; },
};

const clap_plugin_latency_t latencyExtension {
    [] (const clap_plugin_t*) -> uint32_t { return 0; },
};

const clap_plugin_tail_t tailExtension {
    [] (const clap_plugin_t*) -> uint32_t { return 0; },
};

const clap_plugin_render_t renderExtension {
    [] (const clap_plugin_t*) { return false; },
    [] (const clap_plugin_t* p, clap_plugin_render_mode mode) {
        // setRenderMode returns nothing, so the work supplies the true itself and an exception
        // still becomes false. A mode other than CLAP_RENDER_OFFLINE counts as realtime.
        return guarded ([=] {
            pluginOf (p).setRenderMode (mode == CLAP_RENDER_OFFLINE);
            return true;
        });
    },
};

// The call carries no data; trackInfoChanged fetches the name and colour from the host.
const clap_plugin_track_info_t trackInfoExtension {
    [] (const clap_plugin_t* p) { guarded ([p] { pluginOf (p).trackInfoChanged(); }); },
};

const clap_plugin_note_ports_t notePortsExtension {
    [] (const clap_plugin_t*, bool) -> uint32_t { return 0; },
    [] (const clap_plugin_t*, uint32_t, bool, clap_note_port_info_t*) { return false; },
};

// The inner braces drop the bool onTimer returns, as this entry has no result. The event loop
// ignores an id that is not its own.
const clap_plugin_timer_support_t timerSupportExtension {
    [] (const clap_plugin_t* p, clap_id timerId) { guarded ([=] { pluginOf (p).getGui().onTimer (timerId); }); },
};

const clap_plugin_posix_fd_support_t posixFdSupportExtension {
    [] (const clap_plugin_t* p, int fd, clap_posix_fd_flags_t) { guarded ([=] { pluginOf (p).getGui().onFd (fd); }); },
};

ClapGui& guiOf (const clap_plugin_t* plugin)
{
    return pluginOf (plugin).getGui();
}

// Several neighbours share a signature (show and hide, for one), so swapping them would still
// compile and silently exchange their work. Floating windows are refused by isApiSupported, which
// leaves the transient-window and title entries nothing to do.
const clap_plugin_gui_t guiExtension {
    [] (const clap_plugin_t* p, const char* api, bool isFloating) {
        return guarded ([=] { return guiOf (p).isApiSupported (api, isFloating); });
    },
    [] (const clap_plugin_t*, const char** api, bool* isFloating) {
        if (api == nullptr || isFloating == nullptr)
            return false;

        *api = ClapGui::nativeApi();
        *isFloating = false;
        return true;
    },
    [] (const clap_plugin_t* p, const char* api, bool isFloating) {
        return guarded ([=] { return guiOf (p).create (api, isFloating); });
    },
    [] (const clap_plugin_t* p) { guarded ([p] { guiOf (p).destroy(); }); },
    [] (const clap_plugin_t* p, double scale) { return guarded ([=] { return guiOf (p).setScale (scale); }); },
    [] (const clap_plugin_t* p, uint32_t* width, uint32_t* height) {
        return guarded ([=] { return guiOf (p).getSize (width, height); });
    },
    [] (const clap_plugin_t*) { return false; },
    [] (const clap_plugin_t*, clap_gui_resize_hints_t* hints) {
        if (hints == nullptr)
            return false;

        // Not resizable, so hosts do not read the proportions: the editor's own.
        *hints = { false, false, true, editorWidth, editorHeight };
        return true;
    },
    [] (const clap_plugin_t* p, uint32_t* width, uint32_t* height) {
        return guarded ([=] { return guiOf (p).adjustSize (width, height); });
    },
    [] (const clap_plugin_t* p, uint32_t width, uint32_t height) {
        // Succeeds only for the size the editor already has. A host that passes its wish through
        // adjust_size first gets that size back, so setting the result works: with a width of 812,
        // asking for 900 is adjusted to 812.
        return guarded ([=] { return guiOf (p).setSize (width, height); });
    },
    [] (const clap_plugin_t* p, const clap_window_t* window) {
        return guarded ([=] { return guiOf (p).setParent (window); });
    },
    [] (const clap_plugin_t*, const clap_window_t*) { return false; },
    [] (const clap_plugin_t*, const char*) {},
    [] (const clap_plugin_t* p) { return guarded ([p] { return guiOf (p).show(); }); },
    [] (const clap_plugin_t* p) { return guarded ([p] { return guiOf (p).hide(); }); },
};

// The table is untyped because every extension has its own struct. The host casts it back
// according to the id, so a row that paired an id with the wrong table would make it call through
// mismatched function pointers.
struct Extension
{
    const char* id;
    const void* table;
};

// The two COMPAT ids lead to the same tables as their current names. The editor's table is absent
// because offering it depends on the instance.
const Extension extensions[] {
    { CLAP_EXT_PARAMS, &paramsExtension },
    { CLAP_EXT_STATE, &stateExtension },
    { CLAP_EXT_AUDIO_PORTS, &audioPortsExtension },
    { CLAP_EXT_AUDIO_PORTS_ACTIVATION, &audioPortsActivationExtension },
    { CLAP_EXT_AUDIO_PORTS_ACTIVATION_COMPAT, &audioPortsActivationExtension },
    { CLAP_EXT_LATENCY, &latencyExtension },
    { CLAP_EXT_TAIL, &tailExtension },
    { CLAP_EXT_RENDER, &renderExtension },
    { CLAP_EXT_TRACK_INFO, &trackInfoExtension },
    { CLAP_EXT_TRACK_INFO_COMPAT, &trackInfoExtension },
    { CLAP_EXT_NOTE_PORTS, &notePortsExtension },
    { CLAP_EXT_TIMER_SUPPORT, &timerSupportExtension },
    { CLAP_EXT_POSIX_FD_SUPPORT, &posixFdSupportExtension },
};
} // namespace

const void* clapExtension (const char* id, bool withGui)
{
    if (id == nullptr)
        return nullptr;

    // Decided before the search, so a plug-in without an editor answers null here.
    if (std::strcmp (id, CLAP_EXT_GUI) == 0)
        return withGui ? &guiExtension : nullptr;

    for (const auto& extension : extensions)
        if (std::strcmp (extension.id, id) == 0)
            return extension.table;

    return nullptr;
}
