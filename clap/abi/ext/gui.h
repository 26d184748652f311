/* The plug-in's editor, embedded in a host window or floating. */
#pragma once

#include "clap/abi/host.h"
#include "clap/abi/macros.h"
#include "clap/abi/plugin.h"

#include <stdbool.h>
#include <stdint.h>

CLAP_EXTERN_C_BEGIN

static const CLAP_CONSTEXPR char CLAP_EXT_GUI[] = "clap.gui";

/* Window systems. */
static const CLAP_CONSTEXPR char CLAP_WINDOW_API_WIN32[] = "win32";
static const CLAP_CONSTEXPR char CLAP_WINDOW_API_COCOA[] = "cocoa";
static const CLAP_CONSTEXPR char CLAP_WINDOW_API_X11[] = "x11";
static const CLAP_CONSTEXPR char CLAP_WINDOW_API_WAYLAND[] = "wayland";

typedef void *clap_hwnd;
typedef void *clap_nsview;
typedef unsigned long clap_xwnd;

typedef struct clap_window {
    const char *api; /* one of CLAP_WINDOW_API_* */
    union {
        clap_nsview cocoa;
        clap_xwnd x11;
        clap_hwnd win32;
        void *ptr; /* any other window system */
    };
} clap_window_t;

typedef struct clap_gui_resize_hints {
    bool can_resize_horizontally;
    bool can_resize_vertically;
    /* Only when both directions can resize. */
    bool preserve_aspect_ratio;
    uint32_t aspect_ratio_width;
    uint32_t aspect_ratio_height;
} clap_gui_resize_hints_t;

/* Sizes are in physical pixels on win32 and x11, in logical pixels on cocoa. Every method is [main-thread]. */
typedef struct clap_plugin_gui {
    bool(CLAP_ABI *is_api_supported)(const clap_plugin_t *plugin, const char *api, bool is_floating);
    /* Null api means no preference. */
    bool(CLAP_ABI *get_preferred_api)(const clap_plugin_t *plugin, const char **api, bool *is_floating);
    bool(CLAP_ABI *create)(const clap_plugin_t *plugin, const char *api, bool is_floating);
    void(CLAP_ABI *destroy)(const clap_plugin_t *plugin);
    /* False when the plug-in follows the system's scale itself. */
    bool(CLAP_ABI *set_scale)(const clap_plugin_t *plugin, double scale);
    bool(CLAP_ABI *get_size)(const clap_plugin_t *plugin, uint32_t *width, uint32_t *height);
    bool(CLAP_ABI *can_resize)(const clap_plugin_t *plugin);
    bool(CLAP_ABI *get_resize_hints)(const clap_plugin_t *plugin, clap_gui_resize_hints_t *hints);
    /* Turns the size into the nearest size the plug-in accepts. */
    bool(CLAP_ABI *adjust_size)(const clap_plugin_t *plugin, uint32_t *width, uint32_t *height);
    bool(CLAP_ABI *set_size)(const clap_plugin_t *plugin, uint32_t width, uint32_t height);
    /* Embedded editors only. */
    bool(CLAP_ABI *set_parent)(const clap_plugin_t *plugin, const clap_window_t *window);
    /* Floating editors only. */
    bool(CLAP_ABI *set_transient)(const clap_plugin_t *plugin, const clap_window_t *window);
    /* Floating editors only. */
    void(CLAP_ABI *suggest_title)(const clap_plugin_t *plugin, const char *title);
    bool(CLAP_ABI *show)(const clap_plugin_t *plugin);
    bool(CLAP_ABI *hide)(const clap_plugin_t *plugin);
} clap_plugin_gui_t;

typedef struct clap_host_gui {
    /* [thread-safe & !floating] */
    void(CLAP_ABI *resize_hints_changed)(const clap_host_t *host);
    /* False when the host refuses; the plug-in then keeps its size. [thread-safe & !floating] */
    bool(CLAP_ABI *request_resize)(const clap_host_t *host, uint32_t width, uint32_t height);
    /* [thread-safe] */
    bool(CLAP_ABI *request_show)(const clap_host_t *host);
    /* [thread-safe] */
    bool(CLAP_ABI *request_hide)(const clap_host_t *host);
    /* A floating window was closed by the user or the connection to the window system was lost.
     * [thread-safe] */
    void(CLAP_ABI *closed)(const clap_host_t *host, bool was_destroyed);
} clap_host_gui_t;

CLAP_EXTERN_C_END
