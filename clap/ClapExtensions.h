#pragma once

/** The extension table of a CLAP id, or null for an extension not offered.
    "clap.gui" is offered only when the plug-in has an editor. */
const void* clapExtension (const char* id, bool withGui);
