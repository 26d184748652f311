/* Put before libjpeg's own jpeglib.h on the include path of JUCE's MinGW build.

   JUCE includes <jpeglib.h> inside a namespace of its own and then names
   that namespace's `boolean`. libjpeg's Windows jconfig.h declares `boolean`
   only when <rpcndr.h> has not declared it yet; JUCE has included
   <windows.h>, and with it <rpcndr.h>, so under MinGW the name would be
   missing from JUCE's namespace. It is declared here as the type libjpeg
   uses on Windows, so the library and its callers still agree. */
#ifndef QUILLANE_MINGW_JPEGLIB_H
 #define QUILLANE_MINGW_JPEGLIB_H
typedef unsigned char boolean;
#endif
#include_next <jpeglib.h>
