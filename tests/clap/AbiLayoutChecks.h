/* Compile-time checks of the CLAP ABI declarations on x86-64 (System V and Windows alike):
 * struct sizes, field offsets and constant values. Included by a C and a C++ translation
 * unit so that both languages see the same layout. */
#pragma once

#include "clap/abi/clap.h"

#include <stddef.h>
#if ! defined(__cplusplus)
 #include <assert.h>
#endif

#if defined(__x86_64__) || defined(_M_X64)

 /* The type name is pasted into the message, so a failed check names the struct at compile time.
    In C before C23, static_assert is a macro from assert.h, hence the include above for C only. */
 #define ABI_SIZE(type, size) static_assert (sizeof (type) == (size), "sizeof " #type)
 /* _Alignof is the C11 keyword. Standard C++ has no such word, so the C++ branch below replaces
    this definition. */
 #define ABI_ALIGN(type, align) static_assert (_Alignof(type) == (align), "alignment of " #type)
 /* Size alone would not notice two members of equal width changing places; the offset does. */
 #define ABI_OFFSET(type, member, offset) static_assert (offsetof (type, member) == (offset), #type "." #member)
 /* The # operator takes its argument unexpanded, so the message shows the constant's name and not
    its number. */
 #define ABI_VALUE(constant, value) static_assert ((constant) == (value), #constant)

 #if defined(__cplusplus)
  #undef ABI_ALIGN
  /* The #undef just before is needed because a macro may not be redefined with a different body. */
  #define ABI_ALIGN(type, align) static_assert (alignof (type) == (align), "alignment of " #type)
 #endif

/* Core */
ABI_SIZE (clap_version_t, 12);
/* Three 32-bit numbers at 0, 4 and 8, 12 bytes in all. Structs that begin with a version and go on
   with a pointer therefore carry 4 bytes of padding. */
ABI_OFFSET (clap_version_t, revision, 8);
/* 12 bytes of version, 4 of padding, then three function pointers at 16, 24 and 32, ending at 40. */
ABI_SIZE (clap_plugin_entry_t, 40);
ABI_OFFSET (clap_plugin_entry_t, init, 16);
ABI_OFFSET (clap_plugin_entry_t, deinit, 24);
ABI_OFFSET (clap_plugin_entry_t, get_factory, 32);
ABI_SIZE (clap_plugin_factory_t, 24);
ABI_OFFSET (clap_plugin_factory_t, create_plugin, 16);
/* Nine pointers follow the padded version: 16 + 9 * 8 = 88. The plug-in's own version text is the
   seventh, at 16 + 6 * 8 = 64. */
ABI_SIZE (clap_plugin_descriptor_t, 88);
ABI_OFFSET (clap_plugin_descriptor_t, id, 16);
ABI_OFFSET (clap_plugin_descriptor_t, version, 64);
ABI_OFFSET (clap_plugin_descriptor_t, features, 80);
/* Twelve pointers without a leading version, 12 * 8 = 96, so a callback inserted or dropped moves
   those after it. */
ABI_SIZE (clap_plugin_t, 96);
ABI_OFFSET (clap_plugin_t, init, 16);
ABI_OFFSET (clap_plugin_t, activate, 32);
ABI_OFFSET (clap_plugin_t, process, 72);
ABI_OFFSET (clap_plugin_t, get_extension, 80);
ABI_OFFSET (clap_plugin_t, on_main_thread, 88);
/* The struct's own version comes first, padded to 16; the version at 48 is the host's version
   text, a pointer. */
ABI_SIZE (clap_host_t, 88);
ABI_OFFSET (clap_host_t, host_data, 16);
ABI_OFFSET (clap_host_t, name, 24);
ABI_OFFSET (clap_host_t, version, 48);
ABI_OFFSET (clap_host_t, get_extension, 56);
ABI_OFFSET (clap_host_t, request_callback, 80);

/* Process and audio buffers */
ABI_SIZE (clap_audio_buffer_t, 32);
/* Two channel array pointers, then two 32-bit fields sharing 8 bytes, so the 64-bit mask lands on
   24 without padding. */
ABI_OFFSET (clap_audio_buffer_t, data64, 8);
ABI_OFFSET (clap_audio_buffer_t, channel_count, 16);
ABI_OFFSET (clap_audio_buffer_t, latency, 20);
ABI_OFFSET (clap_audio_buffer_t, constant_mask, 24);
ABI_SIZE (clap_process_t, 64);
/* The 32-bit frame count ends at 12 and the next pointer needs 8-byte alignment, which leaves 4
   bytes of padding before 16. */
ABI_OFFSET (clap_process_t, frames_count, 8);
ABI_OFFSET (clap_process_t, transport, 16);
ABI_OFFSET (clap_process_t, audio_inputs, 24);
ABI_OFFSET (clap_process_t, audio_outputs, 32);
ABI_OFFSET (clap_process_t, audio_inputs_count, 40);
ABI_OFFSET (clap_process_t, audio_outputs_count, 44);
ABI_OFFSET (clap_process_t, in_events, 48);
ABI_OFFSET (clap_process_t, out_events, 56);

/* Events: natural alignment, no padding beyond it */
ABI_SIZE (clap_event_header_t, 16);
/* The two 16-bit fields at 8 and 10 fill one 32-bit slot. Each event below starts with these 16
   bytes. */
ABI_OFFSET (clap_event_header_t, time, 4);
ABI_OFFSET (clap_event_header_t, space_id, 8);
ABI_OFFSET (clap_event_header_t, type, 10);
ABI_OFFSET (clap_event_header_t, flags, 12);
/* The 16-bit key ends at 26, and the double after it moves up to 32. */
ABI_SIZE (clap_event_note_t, 40);
ABI_OFFSET (clap_event_note_t, note_id, 16);
ABI_OFFSET (clap_event_note_t, port_index, 20);
ABI_OFFSET (clap_event_note_t, channel, 22);
ABI_OFFSET (clap_event_note_t, key, 24);
ABI_OFFSET (clap_event_note_t, velocity, 32);
ABI_SIZE (clap_event_note_expression_t, 40);
/* The expression id takes the 4 bytes at 16, so the note id sits 4 bytes later than in a plain
   note event. */
ABI_OFFSET (clap_event_note_expression_t, note_id, 20);
ABI_OFFSET (clap_event_note_expression_t, key, 28);
ABI_OFFSET (clap_event_note_expression_t, value, 32);
/* Padding occurs twice: 4 bytes before the cookie pointer at 24, and 6 between the key, which ends
   at 42, and the double at 48. */
ABI_SIZE (clap_event_param_value_t, 56);
ABI_ALIGN (clap_event_param_value_t, 8);
ABI_OFFSET (clap_event_param_value_t, param_id, 16);
ABI_OFFSET (clap_event_param_value_t, cookie, 24);
ABI_OFFSET (clap_event_param_value_t, note_id, 32);
ABI_OFFSET (clap_event_param_value_t, port_index, 36);
ABI_OFFSET (clap_event_param_value_t, channel, 38);
ABI_OFFSET (clap_event_param_value_t, key, 40);
ABI_OFFSET (clap_event_param_value_t, value, 48);
/* Same shape as the value event, with the amount where the value was. */
ABI_SIZE (clap_event_param_mod_t, 56);
ABI_OFFSET (clap_event_param_mod_t, amount, 48);
/* With no 8-byte member the alignment stays 4, so 16 + 4 = 20 is not rounded up to 24. */
ABI_SIZE (clap_event_param_gesture_t, 20);
ABI_ALIGN (clap_event_param_gesture_t, 4);
ABI_OFFSET (clap_event_param_gesture_t, param_id, 16);
/* Flags end at 20 and are padded to 24. Eight 8-byte fields and the bar start reach 96, then 4 + 2
   + 2 bytes close the struct at 104. */
ABI_SIZE (clap_event_transport_t, 104);
ABI_OFFSET (clap_event_transport_t, flags, 16);
ABI_OFFSET (clap_event_transport_t, song_pos_beats, 24);
ABI_OFFSET (clap_event_transport_t, tempo, 40);
ABI_OFFSET (clap_event_transport_t, loop_end_seconds, 80);
ABI_OFFSET (clap_event_transport_t, bar_start, 88);
ABI_OFFSET (clap_event_transport_t, bar_number, 96);
ABI_OFFSET (clap_event_transport_t, tsig_num, 100);
ABI_OFFSET (clap_event_transport_t, tsig_denom, 102);
/* A 16-bit port and three data bytes end at 21, rounded up to 24 by the header's 4-byte alignment. */
ABI_SIZE (clap_event_midi_t, 24);
ABI_OFFSET (clap_event_midi_t, data, 18);
/* The 32-bit size ends at 36; the pointer's 8-byte alignment rounds the struct to 40. */
ABI_SIZE (clap_event_midi_sysex_t, 40);
ABI_OFFSET (clap_event_midi_sysex_t, buffer, 24);
ABI_OFFSET (clap_event_midi_sysex_t, size, 32);
/* The four 32-bit words start at 20, after 2 bytes of padding behind the port, and end at 36. */
ABI_SIZE (clap_event_midi2_t, 36);
ABI_OFFSET (clap_event_midi2_t, data, 20);
ABI_SIZE (clap_input_events_t, 24);
ABI_SIZE (clap_output_events_t, 16);
ABI_SIZE (clap_istream_t, 16);
ABI_SIZE (clap_ostream_t, 16);

/* Extensions */
ABI_SIZE (clap_param_info_t, 1320);
/* The two texts are stored inline: the name takes 256 bytes from 16 to 272, the module path 1024
   from 272 to 1296. Three doubles follow. */
ABI_OFFSET (clap_param_info_t, flags, 4);
ABI_OFFSET (clap_param_info_t, cookie, 8);
ABI_OFFSET (clap_param_info_t, name, 16);
ABI_OFFSET (clap_param_info_t, module, 272);
ABI_OFFSET (clap_param_info_t, min_value, 1296);
ABI_OFFSET (clap_param_info_t, max_value, 1304);
ABI_OFFSET (clap_param_info_t, default_value, 1312);
ABI_SIZE (clap_plugin_params_t, 48);
ABI_OFFSET (clap_plugin_params_t, flush, 40);
ABI_SIZE (clap_host_params_t, 24);
ABI_SIZE (clap_plugin_state_t, 16);
ABI_SIZE (clap_host_state_t, 8);
ABI_SIZE (clap_audio_port_info_t, 288);
/* The name needs no alignment and follows the id directly. The last 32-bit field ends at 284 and
   is rounded to 288. */
ABI_OFFSET (clap_audio_port_info_t, name, 4);
ABI_OFFSET (clap_audio_port_info_t, flags, 260);
ABI_OFFSET (clap_audio_port_info_t, channel_count, 264);
ABI_OFFSET (clap_audio_port_info_t, port_type, 272);
ABI_OFFSET (clap_audio_port_info_t, in_place_pair, 280);
ABI_SIZE (clap_plugin_audio_ports_t, 16);
ABI_SIZE (clap_host_audio_ports_t, 16);
ABI_SIZE (clap_plugin_audio_ports_activation_t, 16);
ABI_SIZE (clap_plugin_latency_t, 8);
ABI_SIZE (clap_host_latency_t, 8);
ABI_SIZE (clap_plugin_tail_t, 8);
ABI_SIZE (clap_host_tail_t, 8);
ABI_SIZE (clap_plugin_render_t, 16);
ABI_SIZE (clap_color_t, 4);
ABI_SIZE (clap_track_info_t, 280);
/* The flags are 64 bits wide here, so the name starts at 8 and not at 4 as in the audio port info. */
ABI_OFFSET (clap_track_info_t, name, 8);
ABI_OFFSET (clap_track_info_t, color, 264);
ABI_OFFSET (clap_track_info_t, audio_channel_count, 268);
ABI_OFFSET (clap_track_info_t, audio_port_type, 272);
ABI_SIZE (clap_plugin_track_info_t, 8);
ABI_SIZE (clap_host_track_info_t, 8);
/* No member is wider than 4 bytes: 12 + 256 = 268 stands without tail padding. */
ABI_SIZE (clap_note_port_info_t, 268);
ABI_OFFSET (clap_note_port_info_t, preferred_dialect, 8);
ABI_OFFSET (clap_note_port_info_t, name, 12);
ABI_SIZE (clap_plugin_note_ports_t, 16);
ABI_SIZE (clap_host_note_ports_t, 16);
ABI_SIZE (clap_plugin_timer_support_t, 8);
ABI_SIZE (clap_host_timer_support_t, 16);
ABI_SIZE (clap_plugin_posix_fd_support_t, 8);
ABI_SIZE (clap_host_posix_fd_support_t, 24);
ABI_SIZE (clap_window_t, 16);
/* The window handles are members of one union, so both offsets are the same. */
ABI_OFFSET (clap_window_t, x11, 8);
ABI_OFFSET (clap_window_t, win32, 8);
ABI_SIZE (clap_gui_resize_hints_t, 12);
/* Three one-byte bools at 0, 1 and 2, then one byte of padding before the 32-bit width. */
ABI_OFFSET (clap_gui_resize_hints_t, preserve_aspect_ratio, 2);
ABI_OFFSET (clap_gui_resize_hints_t, aspect_ratio_width, 4);
ABI_OFFSET (clap_gui_resize_hints_t, aspect_ratio_height, 8);
/* Fifteen function pointers, 15 * 8 = 120; the checked ones are the eleventh, at 80, and the last,
   at 112. */
ABI_SIZE (clap_plugin_gui_t, 120);
ABI_OFFSET (clap_plugin_gui_t, set_parent, 80);
ABI_OFFSET (clap_plugin_gui_t, hide, 112);
ABI_SIZE (clap_host_gui_t, 40);
ABI_SIZE (clap_host_log_t, 8);
ABI_SIZE (clap_host_thread_check_t, 16);

/* Constants whose values are part of the ABI */
ABI_VALUE (CLAP_NAME_SIZE, 256);
/* These two lengths are what the offsets of the inline texts above are built from. */
ABI_VALUE (CLAP_PATH_SIZE, 1024);
 #if defined(__cplusplus) /* static const objects are constant expressions in C++ only */
ABI_VALUE (CLAP_INVALID_ID, 0xFFFFFFFFu);
ABI_VALUE (CLAP_CORE_EVENT_SPACE_ID, 0);
 #endif
/* The event types are consecutive enumerators, so one inserted in the middle would shift those
   after it. */
ABI_VALUE (CLAP_EVENT_NOTE_ON, 0);
ABI_VALUE (CLAP_EVENT_NOTE_EXPRESSION, 4);
ABI_VALUE (CLAP_EVENT_PARAM_VALUE, 5);
ABI_VALUE (CLAP_EVENT_PARAM_MOD, 6);
ABI_VALUE (CLAP_EVENT_PARAM_GESTURE_BEGIN, 7);
ABI_VALUE (CLAP_EVENT_PARAM_GESTURE_END, 8);
ABI_VALUE (CLAP_EVENT_TRANSPORT, 9);
ABI_VALUE (CLAP_EVENT_MIDI2, 12);
/* From here flags are single bits: 2 is bit 1, 128 is bit 7. */
ABI_VALUE (CLAP_EVENT_DONT_RECORD, 2);
ABI_VALUE (CLAP_TRANSPORT_IS_WITHIN_PRE_ROLL, 128);
/* A status code again, not a bit: 4 is the fifth value, not bit 2. */
ABI_VALUE (CLAP_PROCESS_ERROR, 0);
ABI_VALUE (CLAP_PROCESS_CONTINUE, 1);
ABI_VALUE (CLAP_PROCESS_SLEEP, 4);
ABI_VALUE (CLAP_PARAM_IS_STEPPED, 1);
ABI_VALUE (CLAP_PARAM_IS_BYPASS, 16);
ABI_VALUE (CLAP_PARAM_IS_AUTOMATABLE, 32);
ABI_VALUE (CLAP_PARAM_IS_MODULATABLE, 1024);
ABI_VALUE (CLAP_PARAM_REQUIRES_PROCESS, 1 << 15);
ABI_VALUE (CLAP_PARAM_IS_ENUM, 1 << 16);
ABI_VALUE (CLAP_PARAM_RESCAN_VALUES, 1);
ABI_VALUE (CLAP_PARAM_RESCAN_ALL, 8);
/* Clear flags are numbered apart from the rescan flags, so equal numbers in the two sets do not
   mean the same. */
ABI_VALUE (CLAP_PARAM_CLEAR_MODULATIONS, 4);
ABI_VALUE (CLAP_AUDIO_PORT_IS_MAIN, 1);
ABI_VALUE (CLAP_AUDIO_PORT_REQUIRES_COMMON_SAMPLE_SIZE, 8);
ABI_VALUE (CLAP_AUDIO_PORTS_RESCAN_LIST, 32);
ABI_VALUE (CLAP_RENDER_REALTIME, 0);
ABI_VALUE (CLAP_RENDER_OFFLINE, 1);
ABI_VALUE (CLAP_TRACK_INFO_HAS_TRACK_NAME, 1);
ABI_VALUE (CLAP_TRACK_INFO_IS_FOR_MASTER, 32);
ABI_VALUE (CLAP_NOTE_DIALECT_MIDI2, 8);
ABI_VALUE (CLAP_NOTE_PORTS_RESCAN_NAMES, 2);
ABI_VALUE (CLAP_POSIX_FD_READ, 1);
ABI_VALUE (CLAP_POSIX_FD_WRITE, 2);
ABI_VALUE (CLAP_POSIX_FD_ERROR, 4);
ABI_VALUE (CLAP_LOG_PLUGIN_MISBEHAVING, 6);

 #undef ABI_SIZE
 #undef ABI_ALIGN
 #undef ABI_OFFSET
 #undef ABI_VALUE

#endif
