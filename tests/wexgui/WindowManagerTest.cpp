// WindowManagerTest.cpp: the harness's window manager frames a toolkit window, makes it the
// active one and lets the display go when the test ends.

#include "tests/wexgui/GuiTestEnv.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <unistd.h>

GUITEST_ENVIRONMENT();

namespace {

// The inner block sets the manager's lifetime: checks inside it need the manager running, those
// after it need it gone.
TEST(WindowManager, FramesAndActivatesAShownFrameAndLeavesWithTheTest)
{
  // With another manager already running, the later checks would prove nothing about this one.
  ASSERT_FALSE(guitest::WindowManager::Present()) << "the display has a window manager before the test";
  // The process ID keeps the title apart from windows of other runs on the same display.
  const std::string title = "harness probe " + std::to_string(getpid());
  {
    auto wm = GuiTestEnv::StartWindowManager();
    ASSERT_TRUE(wm);
    EXPECT_TRUE(guitest::WindowManager::Present());

    auto* pFrame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(title), wxPoint(100, 100), wxSize(400, 300));
    pFrame->Show();
    // Framing is done by another process, so the test pumps events until it shows.
    EXPECT_TRUE(guitest::PumpUntil([&] { return guitest::WindowManager::IsFramed(title); }))
      << "no frame around the window";
    EXPECT_TRUE(guitest::PumpUntil([&] { return guitest::WindowManager::ActiveWindowTitle() == title; }))
      << "active: '" << guitest::WindowManager::ActiveWindowTitle() << "'";
    const auto stacked = guitest::WindowManager::StackedTitles();
    ASSERT_FALSE(stacked.empty());
    // Titles run from bottom to top, so the last one is the topmost window.
    EXPECT_EQ(stacked.back(), title);

    // A second frame shown later goes above the first.
    const std::string second = title + " second";
    auto* pSecond = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(second), wxPoint(150, 150), wxSize(300, 200));
    pSecond->Show();
    EXPECT_TRUE(guitest::PumpUntil([&] {
      const auto now = guitest::WindowManager::StackedTitles();
      // The size test comes first because size() - 2 would wrap around on a shorter list.
      return now.size() >= 2 && now.back() == second && now[now.size() - 2] == title;
    }));
    pSecond->Destroy();
    pFrame->Destroy();
    // Destroy only schedules a frame's deletion; pumping carries it out while the manager still
    // runs.
    guitest::Pump();
  }
  EXPECT_FALSE(guitest::WindowManager::Present()) << "the window manager outlived its object";
  EXPECT_EQ(guitest::WindowManager::ActiveWindowTitle(), "");
}

} // namespace
