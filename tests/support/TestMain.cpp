// TestMain.cpp: runs the tests of one program inside a fresh temporary home.

#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
  testenv::Root();  // before any test reads HOME or the XDG folders
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
