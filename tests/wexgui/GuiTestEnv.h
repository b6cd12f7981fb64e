#pragma once
// GuiTestEnv.h: the one harness of the GUI test programs. It starts the toolkit once for a
// program, turns toolkit assertions into test failures (instead of a message box nobody
// answers), answers message boxes, pumps the event loop until a condition holds, drives the
// pointer, reads the screen's pixels and starts a light window manager for the tests that need
// stacking and focus.

#include "platform/Bitmap.h"
#include "wexgui/WinApp.h"
#include "wexgui/Wnd.h"

#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/image.h>
#include <wx/string.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace guitest {

/// Message boxes shown since the last Clear, answered with the given result.
struct MessageBoxes
{
  std::vector<CString> texts;
  int answer = IDOK;
  void Install()
  {
    CWinApp::SetMessageBoxHandlerForTesting([this](const CString& text, UINT) {
      texts.push_back(text);
      return answer;
    });
  }
  ~MessageBoxes() { CWinApp::SetMessageBoxHandlerForTesting(nullptr); }
};

inline void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg)
{
  ADD_FAILURE() << "toolkit assertion " << cond.utf8_str().data() << " (" << msg.utf8_str().data() << ") in "
                << func.utf8_str().data() << " at " << file.utf8_str().data() << ":" << line;
}

/// Lets the toolkit paint and deliver what is waiting.
inline void Pump()
{
  for (int i = 0; i < 4; ++i)
    AfxPumpPendingMessages();
}

class Environment : public ::testing::Environment
{
public:
  void SetUp() override
  {
    ASSERT_TRUE(AfxWinInitForTesting());
    wxSetAssertHandler(&FailOnAssert);
  }
  // Windows destroyed by the last test are freed while the toolkit still runs.
  void TearDown() override
  {
    Pump();
    AfxWinTermForTesting();
  }
};

/// Pumps until the condition holds or the time passes; FALSE when it never held.
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5))
{
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end)
      return false;
    AfxPumpPendingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

/// Lets the toolkit show and paint what is waiting, giving it a little time.
inline void Settle()
{
  for (int i = 0; i < 10; ++i) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

/// Pumps until a toolkit timer of this interval, started now, has fired. Every running timer
/// of a shorter interval has fired by then as well (the loop serves due timers in one pass),
/// so "nothing ticked since" checked after it holds on a slow machine as on a fast one.
inline void PumpPast(std::chrono::milliseconds interval)
{
  bool fired = false;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { fired = true; });
  timer.StartOnce(static_cast<int>(interval.count()));
  const bool ok = PumpUntil([&] { return fired; }, interval + std::chrono::seconds(30));
  timer.Stop();
  EXPECT_TRUE(ok) << "a " << interval.count() << " ms timer never fired";
  Pump();
}

/// Presses the left button at one screen point, moves in steps to another and releases,
/// through the toolkit's input, as a user's drag arrives.
inline void Drag(CPoint from, CPoint to, int steps = 6)
{
  wxUIActionSimulator sim;
  sim.MouseMove(from.x, from.y);
  Settle();
  sim.MouseDown();
  Settle();
  for (int i = 1; i <= steps; ++i) {
    sim.MouseMove(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    Settle();
  }
  sim.MouseUp();
  Settle();
}

/// Moves the pointer to a screen point and clicks a button there, through the toolkit's input.
inline void Click(CPoint at, int button = wxMOUSE_BTN_LEFT)
{
  wxUIActionSimulator sim;
  sim.MouseMove(at.x, at.y);
  Settle();
  sim.MouseClick(button);
  Settle();
}

/// A key, with these modifiers held, as the keyboard sends it to the window with the focus.
inline void Key(int key, int modifiers = wxMOD_NONE)
{
  wxUIActionSimulator sim;
  sim.Char(key, modifiers);
  Settle();
}

/// The same drag as one burst sent straight to the X server: the pointer to from, the left
/// button pressed, the pointer to to and the button released, all before the program reads
/// any of it, as a quick drag or one while the program is busy arrives. (Drag waits for each
/// event to be handled, so the program always sees the motion in between.) FALSE when the
/// display takes no synthetic input.
bool DragBurst(CPoint from, CPoint to);

// ---- the screen's pixels ------------------------------------------------------------------------

/// What the X server's screen shows in an area given in screen coordinates, read from the
/// server itself (the toolkit's screen DC can give an old picture of a window); an invalid
/// image when the area cannot be read.
wxImage ScreenImage(const wxRect& area);

/// Writes the image as a PNG file (making its folder) and reads the file back, so that checks
/// are made on the pixels the file holds. An invalid image when either fails.
inline wxImage SaveAndReadBack(const wxImage& image, const std::string& path)
{
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
    wxImage::AddHandler(new wxPNGHandler);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  if (!image.SaveFile(path, wxBITMAP_TYPE_PNG))
    return wxImage();
  return wxImage(path, wxBITMAP_TYPE_PNG);
}

/// The pixels of an area of the image for which the test holds.
inline int CountPixels(const wxImage& image, const wxRect& area,
                       const std::function<bool(unsigned char r, unsigned char g, unsigned char b)>& test)
{
  const wxRect r = area.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
  int n = 0;
  for (int y = r.y; y < r.GetBottom() + 1; ++y)
    for (int x = r.x; x < r.GetRight() + 1; ++x)
      if (test(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)))
        ++n;
  return n;
}

/// How many different colours the image holds, counted up to a cap: a blank picture has one.
inline int CountColours(const wxImage& image, int cap = 64)
{
  std::set<unsigned long> seen;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      seen.insert((static_cast<unsigned long>(image.GetRed(x, y)) << 16) | (image.GetGreen(x, y) << 8) |
                  image.GetBlue(x, y));
      if (static_cast<int>(seen.size()) >= cap)
        return cap;
    }
  return static_cast<int>(seen.size());
}

inline bool IsRed(unsigned char r, unsigned char g, unsigned char b) { return r > 200 && g < 80 && b < 80; }

/// Where a picture of the screen (its top left at the screen point origin) differs from the
/// bitmap a window paints from, at these client points of the window; empty where it shows it.
inline std::string DiffersFromBuffer(const wxImage& image, CPoint origin, CWnd& wnd, const CBitmap& buffer,
                                     const std::vector<CPoint>& clientPoints)
{
  std::string out;
  for (const CPoint& client : clientPoints) {
    CPoint screen = client;
    wnd.ClientToScreen(&screen);
    const int x = screen.x - origin.x, y = screen.y - origin.y;
    const std::string at = "(" + std::to_string(client.x) + "," + std::to_string(client.y) + ")";
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) {
      out += at + " lies outside the picture; ";
      continue;
    }
    const COLORREF cr = buffer.GetPixel(client.x, client.y);
    if (image.GetRed(x, y) != GetRValue(cr) || image.GetGreen(x, y) != GetGValue(cr) ||
        image.GetBlue(x, y) != GetBValue(cr))
      out += at + " shows " + std::to_string(image.GetRed(x, y)) + "," + std::to_string(image.GetGreen(x, y)) + "," +
             std::to_string(image.GetBlue(x, y)) + " for " + std::to_string(GetRValue(cr)) + "," +
             std::to_string(GetGValue(cr)) + "," + std::to_string(GetBValue(cr)) + "; ";
  }
  return out;
}

// ---- a window manager ---------------------------------------------------------------------------

/// A window manager on the test's display for as long as the object lives: openbox, started by
/// StartWindowManager and stopped by the destructor. Without one, top-level windows have no
/// frames, no stacking rules and no active window. Also answers what the manager reports.
class WindowManager
{
public:
  WindowManager() = default;
  WindowManager(WindowManager&& other) noexcept;
  WindowManager& operator=(WindowManager&& other) noexcept;
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  ~WindowManager() { Stop(); }

  /// TRUE while the manager runs.
  explicit operator bool() const { return m_bRunning; }
  /// Ends the manager and waits until it has let the display go; nothing when none runs.
  void Stop();

  /// TRUE when a manager that follows the desktop conventions runs on the display.
  static bool Present();
  /// The title of the window the manager made active; empty for none.
  static std::string ActiveWindowTitle();
  /// The title of the window that holds the X server's input focus (the one where a key goes
  /// now), or of its nearest titled parent; empty for none.
  static std::string FocusedTitle();
  /// The titles of the windows it manages, from the bottom of the stack to the top.
  static std::vector<std::string> StackedTitles();
  /// TRUE when the manager has put a frame (title bar, border) around the window of this title.
  static bool IsFramed(const std::string& title);

private:
  friend WindowManager StartWindowManager();
  pid_t m_pid = -1;  ///< ours to stop; -1 for none or for one that was there before
  bool m_bRunning = false;
};

/// Starts openbox on the test's display and waits until it manages windows. A display that has
/// a manager already keeps it (the object then stops nothing). Fails the test, saying why, when
/// openbox is missing or does not start: scripts/deps.sh installs it.
WindowManager StartWindowManager();

} // namespace guitest

/// The harness under the name the tests' helpers use: GuiTestEnv::StartWindowManager().
namespace GuiTestEnv = guitest;

/// One of these in each GUI test program.
#define GUITEST_ENVIRONMENT()                                                                                    \
  static ::testing::Environment* const guitest_environment_ [[maybe_unused]] =                                  \
    ::testing::AddGlobalTestEnvironment(new guitest::Environment)
