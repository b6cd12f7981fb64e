// GuiTestEnv.cpp: the harness's window manager, screen reads and raw pointer input, through
// its own display connection so that the X headers stay out of the tests.

#include "tests/wexgui/GuiTestEnv.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <fcntl.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace guitest {

namespace {

using namespace std::chrono_literals;

/// A connection of the harness's own to the display the toolkit uses; errors about windows that
/// went meanwhile are expected and ignored while it lives.
class Display
{
public:
  Display() : m_pDisplay(XOpenDisplay(nullptr)), m_oldHandler(XSetErrorHandler(&Ignore)) {}
  ~Display()
  {
    if (m_pDisplay)
      XCloseDisplay(m_pDisplay);
    XSetErrorHandler(m_oldHandler);
  }
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  explicit operator bool() const { return m_pDisplay != nullptr; }
  ::Display* Get() const { return m_pDisplay; }
  ::Window Root() const { return DefaultRootWindow(m_pDisplay); }
  Atom Intern(const char* name) const { return XInternAtom(m_pDisplay, name, False); }

  /// The values of a property of 32-bit items (windows, cardinals); empty when it is not set.
  std::vector<unsigned long> Longs(::Window w, const char* name, Atom type) const
  {
    std::vector<unsigned long> out;
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_pDisplay, w, Intern(name), 0, 1024, False, type, &actual, &format, &count, &after,
                           &data) == Success &&
        data && format == 32) {
      const auto* items = reinterpret_cast<const unsigned long*>(data);
      out.assign(items, items + count);
    }
    if (data)
      XFree(data);
    return out;
  }

  /// The window's title as the toolkit set it (UTF-8 name first, then the old name).
  std::string Title(::Window w) const
  {
    for (const auto& [name, type] : {std::pair{"_NET_WM_NAME", Intern("UTF8_STRING")}, std::pair{"WM_NAME", XA_STRING}}) {
      Atom actual = 0;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      std::string text;
      if (XGetWindowProperty(m_pDisplay, w, Intern(name), 0, 4096, False, type, &actual, &format, &count, &after,
                             &data) == Success &&
          data && format == 8)
        text.assign(reinterpret_cast<const char*>(data), count);
      if (data)
        XFree(data);
      if (!text.empty())
        return text;
    }
    return {};
  }

  /// The window the manager names as its own, 0 when none runs. The check window must name
  /// itself too, or it is left over from a manager that has gone.
  ::Window ManagerCheckWindow() const
  {
    const auto root = Longs(Root(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (root.empty() || !root[0])
      return 0;
    const auto self = Longs(root[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return !self.empty() && self[0] == root[0] ? root[0] : 0;
  }

private:
  static int Ignore(::Display*, XErrorEvent*) { return 0; }
  ::Display* m_pDisplay;
  int (*m_oldHandler)(::Display*, XErrorEvent*);
};

} // namespace

wxImage ScreenImage(const wxRect& area)
{
  Display d;
  if (!d || area.width <= 0 || area.height <= 0)
    return wxImage();
  XSync(d.Get(), False);
  XImage* pImage = XGetImage(d.Get(), d.Root(), area.x, area.y, static_cast<unsigned>(area.width),
                             static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
  if (!pImage)
    return wxImage();
  // Each channel scaled from its mask to 0..255 (a 24-bit screen gives it as it is).
  auto channel = [](unsigned long pixel, unsigned long mask) {
    if (!mask)
      return static_cast<unsigned char>(0);
    int shift = 0;
    while (!((mask >> shift) & 1))
      ++shift;
    const unsigned long max = mask >> shift;
    return static_cast<unsigned char>(((pixel & mask) >> shift) * 255 / max);
  };
  wxImage image(area.width, area.height, false);
  for (int y = 0; y < area.height; ++y)
    for (int x = 0; x < area.width; ++x) {
      const unsigned long px = XGetPixel(pImage, x, y);
      image.SetRGB(x, y, channel(px, pImage->red_mask), channel(px, pImage->green_mask),
                   channel(px, pImage->blue_mask));
    }
  XDestroyImage(pImage);
  return image;
}

bool DragBurst(CPoint from, CPoint to)
{
  Display d;
  int event = 0, error = 0, major = 0, minor = 0;
  if (!d || !XTestQueryExtension(d.Get(), &event, &error, &major, &minor))
    return false;
  const int screen = DefaultScreen(d.Get());
  XTestFakeMotionEvent(d.Get(), screen, from.x, from.y, CurrentTime);
  XTestFakeButtonEvent(d.Get(), Button1, True, CurrentTime);
  XTestFakeMotionEvent(d.Get(), screen, to.x, to.y, CurrentTime);
  XTestFakeButtonEvent(d.Get(), Button1, False, CurrentTime);
  XSync(d.Get(), False);
  return true;
}

WindowManager::WindowManager(WindowManager&& other) noexcept : m_pid(other.m_pid), m_bRunning(other.m_bRunning)
{
  other.m_pid = -1;
  other.m_bRunning = false;
}

WindowManager& WindowManager::operator=(WindowManager&& other) noexcept
{
  if (this != &other) {
    Stop();
    m_pid = other.m_pid;
    m_bRunning = other.m_bRunning;
    other.m_pid = -1;
    other.m_bRunning = false;
  }
  return *this;
}

void WindowManager::Stop()
{
  m_bRunning = false;
  if (m_pid <= 0)  // none, or a manager that was there before: not ours to stop
    return;
  const pid_t pid = m_pid;
  m_pid = -1;
  kill(pid, SIGTERM);
  const auto end = std::chrono::steady_clock::now() + 10s;
  int status = 0;
  pid_t done = 0;
  while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end) {
    AfxPumpPendingMessages();  // the toolkit answers the manager's last requests
    std::this_thread::sleep_for(5ms);
  }
  if (done == 0) {
    ADD_FAILURE() << "the window manager (openbox, process " << pid << ") did not end on SIGTERM";
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  // The windows it framed go back to the root window; let the toolkit hear of it.
  EXPECT_TRUE(PumpUntil([] { return !Present(); }, 10s)) << "the window manager's check window stayed";
  Pump();
}

bool WindowManager::Present()
{
  Display d;
  return d && d.ManagerCheckWindow() != 0;
}

std::string WindowManager::ActiveWindowTitle()
{
  Display d;
  if (!d)
    return {};
  const auto active = d.Longs(d.Root(), "_NET_ACTIVE_WINDOW", XA_WINDOW);
  return active.empty() || !active[0] ? std::string() : d.Title(active[0]);
}

std::string WindowManager::FocusedTitle()
{
  Display d;
  if (!d)
    return {};
  ::Window w = 0;
  int revert = 0;
  XGetInputFocus(d.Get(), &w, &revert);
  // The toolkit gives the focus to a child of its top-level window.
  while (w != None && w != PointerRoot && w != d.Root()) {
    if (std::string title = d.Title(w); !title.empty())
      return title;
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d.Get(), w, &root, &parent, &children, &n))
      return {};
    if (children)
      XFree(children);
    w = parent;
  }
  return {};
}

std::vector<std::string> WindowManager::StackedTitles()
{
  std::vector<std::string> out;
  Display d;
  if (!d)
    return out;
  for (unsigned long w : d.Longs(d.Root(), "_NET_CLIENT_LIST_STACKING", XA_WINDOW))
    out.push_back(d.Title(w));
  return out;
}

bool WindowManager::IsFramed(const std::string& title)
{
  Display d;
  if (!d)
    return false;
  for (unsigned long w : d.Longs(d.Root(), "_NET_CLIENT_LIST", XA_WINDOW)) {
    if (d.Title(w) != title)
      continue;
    // Framed: given a parent other than the root window, and frame extents with a title bar.
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d.Get(), w, &root, &parent, &children, &n))
      return false;
    if (children)
      XFree(children);
    const auto extents = d.Longs(w, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    return parent != root && extents.size() == 4 && extents[2] > 0;
  }
  return false;
}

WindowManager StartWindowManager()
{
  WindowManager wm;
  {
    Display d;
    if (!d) {
      ADD_FAILURE() << "no X display to start the window manager on (DISPLAY=" << (getenv("DISPLAY") ? getenv("DISPLAY") : "")
                    << ")";
      return wm;
    }
    if (d.ManagerCheckWindow()) {
      wm.m_bRunning = true;
      return wm;
    }
  }
  // Its own session and no session manager: it lives and ends with the test.
  char arg0[] = "openbox";
  char arg1[] = "--sm-disable";
  char* argv[] = {arg0, arg1, nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int err = posix_spawnp(&pid, "openbox", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    ADD_FAILURE() << "cannot start the window manager openbox (" << std::strerror(err)
                  << "); scripts/deps.sh installs it";
    return wm;
  }
  int status = 0;
  bool bEnded = false;
  const bool bUp = PumpUntil([&] { return WindowManager::Present() || (bEnded = waitpid(pid, &status, WNOHANG) == pid); }, 15s);
  if (!bUp || bEnded) {
    ADD_FAILURE() << "the window manager openbox did not take the display"
                  << (bEnded ? " (it ended at once)" : " within 15 s");
    if (!bEnded) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
    return wm;
  }
  wm.m_pid = pid;
  wm.m_bRunning = true;
  Pump();
  return wm;
}

} // namespace guitest
