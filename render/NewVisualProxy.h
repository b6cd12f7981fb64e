#pragma once
// NewVisualProxy.h: CNewVisualProxy, Plotterra's GDI drawing proxy: the library's plain drawing
// with the editor's dimension texts, sample bitmaps, handle tooltips and mark icons.

#include "vediagram/VEVisualProxy.h"

/// The proxy Plotterra hands to VEInit at start-up and to ChangeVisualProxy for GDI drawing.
/// The library creates and deletes it from its runtime class; it has no state of its own.
///
/// Default ports: new shapes always get the library's default ports under this proxy, whatever
/// gfxData's ports-and-links option says; only the GDI+ proxy of the editor tests that option.
class CNewVisualProxy : public CVEPVisualProxy
{
  DECLARE_DYNCREATE(CNewVisualProxy)

public:
  CNewVisualProxy();
  ~CNewVisualProxy() override;

  /// "<value> Pixel", the value as a signed decimal (a negative length reads as negative).
  CString GenerateDimText(int nValue) override;
  /// The library's default ports, unchanged.
  void GenerateDefaultPorts(CArray<VEP_PortScale>& ports, int& nKind) override;
  /// The sample pictures "1.xxx", "2.xxx", "3.xxx" and "4.xxx" (exact, case-sensitive names)
  /// from the program's bitmaps 129, 130, 132 and 133, copied into bmp. Any other name leaves
  /// bmp untouched, and so does a missing resource. TRUE in every case; the base is not asked.
  BOOL GetBitmap(const CString& strName, CVEBitmap& bmp, int n1, int n2, COLORREF cr) override;
  /// 31056 "Key Setting...", 31057 "Event Setting..."; other handle types go to the base.
  void DoGenAddiToolTips(CString& strText, UINT& nType) override;
  /// Mark 1006 draws the program's icon 106, mark 1101 its icon 118: 16 x 16 pixels at the
  /// rectangle's top-left corner, with the icon's transparency, never beyond the rectangle.
  /// A missing icon draws nothing. Other marks go to the base.
  void DoDrawAddiWithType(CDC* pDC, const CRect& rect, int& nType) override;
};
