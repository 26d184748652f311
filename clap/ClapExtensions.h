#pragma once

/** The extension table of a CLAP id, or null for an extension not offered. */
const void* clapExtension (const char* id);
