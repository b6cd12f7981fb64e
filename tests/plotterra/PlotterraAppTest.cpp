// Guards Plotterra's application object: its construction-time settings.

#include "plotterra/PlotterraApp.h"

#include <gtest/gtest.h>

TEST(PlotterraApp, ConstructorDefaults)
{
  CPlotterraApp app;
  EXPECT_EQ(&app, CPlotterraApp::GetInstance());
  EXPECT_EQ(0, app.m_nSetVal1);
  EXPECT_EQ(0, app.m_nSetVal7);
  EXPECT_EQ(0, app.m_nSetVal30);
  EXPECT_EQ(1, app.m_nSetVal28);
}
