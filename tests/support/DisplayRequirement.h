#pragma once

// For tests that open windows: what a test does when it finds no display.

#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace quillane::testsupport
{
/** Whether this run must have a display: QUILLANE_REQUIRE_DISPLAY is 1, as
    the test command (scripts/test.sh) sets it once its X server is up. */
inline bool displayRequired()
{
    return environmentVariable ("QUILLANE_REQUIRE_DISPLAY") == "1";
}
} // namespace quillane::testsupport

/** Ends a test that needs a display when it has none (`available` false):
    as a failure where the run must have a display, so that no run meant to
    test the editor passes without testing it, and as a skip elsewhere. Used
    in the test's body (or SetUp), like GTEST_SKIP. */
#define QUILLANE_TEST_NEEDS_DISPLAY(available)                              \
 switch (0)                                                                 \
 case 0:                                                                    \
 default:                                                                   \
  if (available)                                                            \
  {                                                                         \
  }                                                                         \
  else if (::quillane::testsupport::displayRequired())                      \
   GTEST_FAIL() << "no display, which QUILLANE_REQUIRE_DISPLAY=1 requires"; \
  else                                                                      \
   GTEST_SKIP() << "no display"
