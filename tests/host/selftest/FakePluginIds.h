#pragma once

#include "clap/abi/clap.h"

// The fake plug-in's id and parameter ids, shared by the module and its tests.
namespace quillane::test::fake
{

inline constexpr char pluginId[] = "quillane.test.fake-plugin";

inline constexpr clap_id gainParam = 1;
inline constexpr clap_id allocateParam = 2;
inline constexpr clap_id lockParam = 3;
inline constexpr clap_id timerTicksParam = 4;
inline constexpr clap_id fdReadsParam = 5;
inline constexpr clap_id mainThreadCallbacksParam = 6;
inline constexpr clap_id audioThreadSeenParam = 7;
inline constexpr clap_id createdOnTheInitThreadParam = 8;

} // namespace quillane::test::fake
