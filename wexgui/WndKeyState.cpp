// WndKeyState.cpp: keys and buttons: toolkit key codes as virtual keys, mouse-message
// flags and GetKeyState.

#include "wexgui/Wnd.h"

#include "wexgui/WndInternal.h"

#include <wx/utils.h>

#include <algorithm>
#include <iterator>

namespace {

/// The buttons and modifiers that a mouse state knows, as virtual keys and as the MK_ flags
/// of mouse messages (Alt has none).
struct ButtonKey
{
  UINT vk;
  UINT mk;
  // The query is kept as a member pointer, so one loop can ask a mouse state about each button and
  // modifier.
  bool (wxMouseState::*pDown)() const;
};
// Shared by MouseFlags and GetKeyState, so a new row affects both.
const ButtonKey kButtonKeys[] = {
  {VK_LBUTTON, MK_LBUTTON, &wxMouseState::LeftIsDown}, {VK_RBUTTON, MK_RBUTTON, &wxMouseState::RightIsDown},
  {VK_MBUTTON, MK_MBUTTON, &wxMouseState::MiddleIsDown}, {VK_SHIFT, MK_SHIFT, &wxMouseState::ShiftDown},
  {VK_CONTROL, MK_CONTROL, &wxMouseState::ControlDown}, {VK_MENU, 0, &wxMouseState::AltDown},
};

struct KeyPair
{
  int wx;
  UINT vk;
};
// Several toolkit codes may lead to one virtual key: the keypad's Enter and arrows give the same
// keys as the main ones, and '+' and '=' are both VK_OEM_PLUS.
const KeyPair kKeys[] = {
  {WXK_BACK, VK_BACK},       {WXK_TAB, VK_TAB},         {WXK_RETURN, VK_RETURN},     {WXK_NUMPAD_ENTER, VK_RETURN},
  {WXK_ESCAPE, VK_ESCAPE},   {WXK_SPACE, VK_SPACE},     {WXK_DELETE, VK_DELETE},     {WXK_NUMPAD_DELETE, VK_DELETE},
  {WXK_SHIFT, VK_SHIFT},     {WXK_CONTROL, VK_CONTROL}, {WXK_ALT, VK_MENU},          {WXK_PAUSE, VK_PAUSE},
  {WXK_CAPITAL, VK_CAPITAL}, {WXK_PAGEUP, VK_PRIOR},    {WXK_PAGEDOWN, VK_NEXT},     {WXK_END, VK_END},
  {WXK_HOME, VK_HOME},       {WXK_LEFT, VK_LEFT},       {WXK_UP, VK_UP},             {WXK_RIGHT, VK_RIGHT},
  {WXK_DOWN, VK_DOWN},       {WXK_INSERT, VK_INSERT},   {WXK_NUMPAD_LEFT, VK_LEFT},  {WXK_NUMPAD_UP, VK_UP},
  {WXK_NUMPAD_RIGHT, VK_RIGHT}, {WXK_NUMPAD_DOWN, VK_DOWN}, {WXK_MULTIPLY, VK_MULTIPLY}, {WXK_ADD, VK_ADD},
  {WXK_SUBTRACT, VK_SUBTRACT}, {WXK_DECIMAL, VK_DECIMAL}, {WXK_DIVIDE, VK_DIVIDE},
  {WXK_NUMPAD_MULTIPLY, VK_MULTIPLY}, {WXK_NUMPAD_ADD, VK_ADD}, {WXK_NUMPAD_SUBTRACT, VK_SUBTRACT},
  {WXK_NUMPAD_DECIMAL, VK_DECIMAL}, {WXK_NUMPAD_DIVIDE, VK_DIVIDE}, {'+', VK_OEM_PLUS}, {'=', VK_OEM_PLUS},
  {'-', VK_OEM_MINUS},
};

}  // namespace

namespace wndinternal {

UINT MouseFlags(const wxMouseState& m)
{
  UINT f = 0;
  // A zero mk marks a key without a mouse flag and is skipped. The left button held with Control
  // gives MK_LBUTTON | MK_CONTROL.
  for (const ButtonKey& k : kButtonKeys)
    if (k.mk && (m.*k.pDown)())
      f |= k.mk;
  return f;
}

UINT WxKeyToVk(int key)
{
  // Virtual keys know no lower case, so 'a' (97) becomes 'A' (65).
  if (key >= 'a' && key <= 'z')
    return static_cast<UINT>(key - 'a' + 'A');
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
    return static_cast<UINT>(key);
  // Function keys are consecutive in both numberings, so the distance carries over: F5 is VK_F1 +
  // 4. The keypad digits below work the same way.
  if (key >= WXK_F1 && key <= WXK_F24)
    return VK_F1 + static_cast<UINT>(key - WXK_F1);
  if (key >= WXK_NUMPAD0 && key <= WXK_NUMPAD9)
    return VK_NUMPAD0 + static_cast<UINT>(key - WXK_NUMPAD0);
  for (const KeyPair& k : kKeys)
    if (k.wx == key)
      return k.vk;
  // A code found nowhere above is passed on by its low byte.
  return static_cast<UINT>(key) & 0xFF;
}

}  // namespace wndinternal

// Buttons and modifiers are read from the mouse state, letters and digits from the keyboard; other
// keys report as up.
short GetKeyState(int nVirtKey)
{
  bool bDown = false;
  const wxMouseState m = wxGetMouseState();
  const auto it = std::find_if(std::begin(kButtonKeys), std::end(kButtonKeys),
                               [nVirtKey](const ButtonKey& k) { return k.vk == static_cast<UINT>(nVirtKey); });
  if (it != std::end(kButtonKeys))
    bDown = (m.*it->pDown)();
  else if ((nVirtKey >= 'A' && nVirtKey <= 'Z') || (nVirtKey >= '0' && nVirtKey <= '9'))
    bDown = wxGetKeyState(static_cast<wxKeyCode>(nVirtKey));
  // The high bit makes the short negative, so callers can test for < 0 or mask with 0x8000. The
  // low bit, the toggle state on Windows, is never set.
  return bDown ? static_cast<short>(0x8000) : 0;
}
