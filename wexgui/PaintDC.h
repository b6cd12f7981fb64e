#pragma once
// PaintDC.h: CPaintDC for WM_PAINT handlers, and the copy of a platform image DC onto a
// toolkit DC, which is how every window here shows what the headless layers draw.

#include "platform/DC.h"
#include "wexgui/Wnd.h"

class wxDC;

/// Draws into the back buffer of the paint in progress (a CImageDC of the client size, already
/// erased by WM_ERASEBKGND); the window shows the buffer when the paint ends. Made outside a
/// paint, it draws into an image of its own that is thrown away.
class CPaintDC : public CDC
{
public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;

  CWnd* m_pWnd;
  /// The client area in device pixels.
  struct PAINTSTRUCT_
  {
    RECT rcPaint;
    BOOL fErase;
  } m_ps;

private:
  CImageDC m_own;
};

/// Copies an image DC (or a bitmap) onto a toolkit DC with its top left at (x, y).
void PaintImageDC(wxDC& dc, const CImageDC& image, int x = 0, int y = 0);
void PaintBitmap(wxDC& dc, const CBitmap& bitmap, int x = 0, int y = 0);
