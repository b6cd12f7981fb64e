// WndKeyState.cpp: keys and buttons: toolkit key codes as virtual keys, mouse-message
// flags and GetKeyState.

#include "wexgui/Wnd.h"

#include "wexgui/WndInternal.h"

#include <wx/utils.h>

namespace {

struct KeyPair
{
  int wx;
  UINT vk;
};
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
  if (m.LeftIsDown())
    f |= MK_LBUTTON;
  if (m.RightIsDown())
    f |= MK_RBUTTON;
  if (m.MiddleIsDown())
    f |= MK_MBUTTON;
  if (m.ShiftDown())
    f |= MK_SHIFT;
  if (m.ControlDown())
    f |= MK_CONTROL;
  return f;
}

UINT WxKeyToVk(int key)
{
  if (key >= 'a' && key <= 'z')
    return static_cast<UINT>(key - 'a' + 'A');
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
    return static_cast<UINT>(key);
  if (key >= WXK_F1 && key <= WXK_F24)
    return VK_F1 + static_cast<UINT>(key - WXK_F1);
  if (key >= WXK_NUMPAD0 && key <= WXK_NUMPAD9)
    return VK_NUMPAD0 + static_cast<UINT>(key - WXK_NUMPAD0);
  for (const KeyPair& k : kKeys)
    if (k.wx == key)
      return k.vk;
  return static_cast<UINT>(key) & 0xFF;
}

}  // namespace wndinternal

short GetKeyState(int nVirtKey)
{
  bool bDown = false;
  const wxMouseState m = wxGetMouseState();
  switch (nVirtKey) {
  case VK_SHIFT:
    bDown = m.ShiftDown();
    break;
  case VK_CONTROL:
    bDown = m.ControlDown();
    break;
  case VK_MENU:
    bDown = m.AltDown();
    break;
  case VK_LBUTTON:
    bDown = m.LeftIsDown();
    break;
  case VK_RBUTTON:
    bDown = m.RightIsDown();
    break;
  case VK_MBUTTON:
    bDown = m.MiddleIsDown();
    break;
  default:
    if ((nVirtKey >= 'A' && nVirtKey <= 'Z') || (nVirtKey >= '0' && nVirtKey <= '9'))
      bDown = wxGetKeyState(static_cast<wxKeyCode>(nVirtKey));
    break;
  }
  return bDown ? static_cast<short>(0x8000) : 0;
}
