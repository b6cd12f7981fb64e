#pragma once
// ProxyFixture.h: a test fixture that starts the diagram library with its base visual proxy
// for the suite and ends it afterwards.

#include "vediagram/VEGlobal.h"

#include <gtest/gtest.h>

class VEProxyFixture : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    int gui = 1;
    ASSERT_TRUE(VEInit(nullptr, gui));
  }
  static void TearDownTestSuite() { VETerm(); }
};
