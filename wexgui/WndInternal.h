#pragma once
// WndInternal.h: what the Wnd*.cpp files share: the message being handled, colour and input
// translation, the stand-in CWnd; nothing else includes it.

#include "wexgui/Wnd.h"

#include <wx/colour.h>

#include <vector>

class wxMouseState;

namespace wndinternal {

struct CurrentMessage
{
  CWnd* pWnd;
  MSG msg;
  wxEvent* pEvent;
};
extern std::vector<CurrentMessage> g_current;

struct MessageScope
{
  MessageScope(CWnd* pWnd, HWND h, UINT message, WPARAM wParam, LPARAM lParam, wxEvent* pEvent)
  {
    g_current.push_back({pWnd, MSG{h, message, wParam, lParam, 0, POINT{0, 0}}, pEvent});
  }
  ~MessageScope() { g_current.pop_back(); }
  MessageScope(const MessageScope&) = delete;
  MessageScope& operator=(const MessageScope&) = delete;
};

inline COLORREF ToColorRef(const wxColour& c) { return RGB(c.Red(), c.Green(), c.Blue()); }

UINT MouseFlags(const wxMouseState& m);

UINT WxKeyToVk(int key);

/// A CWnd made for a toolkit window that had none (GetDlgItem on controls made by others);
/// it goes with the window, or when a CWnd of its own attaches to it.
class CTempWnd : public CWnd
{
protected:
  void PostNcDestroy() override { delete this; }
};

}  // namespace wndinternal
