// TestMain.cpp: runs the tests of one program inside a fresh temporary home.

#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

// Fontconfig keeps its caches for the life of the process and stores their pointers as
// offsets, which LeakSanitizer cannot follow; what it reports from there is not a leak.
extern "C" const char* __lsan_default_suppressions()
{
  return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv)
{
  testenv::Root();  // before any test reads HOME or the XDG folders
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
