// PlotterraMain.cpp: the program's entry and its one application object.

#include "plotterra/PlotterraApp.h"

#include <gdk/gdk.h>

#include <cstdio>
#include <cstdlib>
#include <string>

CPlotterraApp theApp;

namespace {

/// Which display the toolkit was told to use, for the message when none opens.
std::string DisplayNotFoundReason()
{
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool hasX11 = x11 && *x11;
  const bool hasWayland = wayland && *wayland;
  if (!hasX11 && !hasWayland)
    return "DISPLAY is not set";
  std::string reason;
  if (hasWayland)
    reason = std::string("WAYLAND_DISPLAY=") + wayland;
  if (hasX11)
    reason += (reason.empty() ? "DISPLAY=" : " nor DISPLAY=") + std::string(x11);
  return (hasX11 && hasWayland ? "neither " + reason + " could" : reason + " could not") + " be opened";
}

}  // namespace

int main(int argc, char** argv)
{
  // Without a display the window layer would end in toolkit assertions and a trap; say why
  // in one line instead. The probe is closed again, so the window layer initialises the
  // toolkit itself, as it wants it (its locale rules, its arguments).
  GdkDisplay* pDisplay = gdk_display_open(nullptr);
  if (!pDisplay) {
    std::fprintf(stderr, "plotterra: needs a graphical display (X11 or Wayland); none was found (%s).\n",
                 DisplayNotFoundReason().c_str());
    return 1;
  }
  gdk_display_close(pDisplay);
  return AfxWinMain(argc, argv);
}
