// NewVisualProxy.cpp: Plotterra's GDI drawing proxy.

#include "render/NewVisualProxy.h"

#include "res/plotterra/resource.h"

#include "vediagram/VEBitmap.h"
#include "vediagram/VECanvasIds.h"

#include "platform/Bitmap.h"
#include "platform/DC.h"
#include "platform/ImageIO.h"
#include "platform/Resources.h"

// Handles the few cases that Plotterra draws or words itself and passes the other marks, handle
// types and the default ports to the base proxy. Sample pictures and mark icons come from the
// program's resources at each call, and nothing is kept between calls.
IMPLEMENT_DYNCREATE(CNewVisualProxy, CVEPVisualProxy)

namespace {

constexpr int kMarkKeys = 1006;
constexpr int kMarkEvents = 1101;
constexpr int kIconSize = 16;

struct SampleBitmap
{
  const char* pszName;
  UINT nID;
};
constexpr SampleBitmap kSamples[] = {
    {"1.xxx", IDB_SAMPLE1},
    {"2.xxx", IDB_SAMPLE2},
    {"3.xxx", IDB_SAMPLE3},
    {"4.xxx", IDB_SAMPLE4},
};

// An icon resource as LoadImage gives it at cx x cy: scaled to that size, alpha kept.
BOOL LoadIconBitmap(UINT nID, int cx, int cy, CBitmap& out)
{
  const ResourceEntry* e = FindResourceEntry("icon", nID);
  CBitmap img;
  if (!e || !ImageLoadMemory(e->data, e->size, img))
    return FALSE;
  // An icon already of the wanted size skips the scaling and keeps its pixels exactly.
  if (img.Width() == cx && img.Height() == cy) {
    out.AttachData(img.Data());
    return TRUE;
  }
  if (!out.CreateImage(cx, cy, RGB(0, 0, 0), TRUE))
    return FALSE;
  cairo_t* cr = cairo_create(out.GetSurface());
  // The scale is set before the source so that it applies to the icon too: a 32-pixel icon drawn
  // at 16 gets the factor 0.5.
  cairo_scale(cr, static_cast<double>(cx) / img.Width(), static_cast<double>(cy) / img.Height());
  cairo_set_source_surface(cr, img.GetSurface(), 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_mark_dirty(out.GetSurface());
  return TRUE;
}

} // namespace

CNewVisualProxy::CNewVisualProxy() = default;

CNewVisualProxy::~CNewVisualProxy() = default;

CString CNewVisualProxy::GenerateDimText(int nValue)
{
  // Signed: an unsigned format turned a negative length into a huge number.
  CString s;
  s.Format("%d Pixel", nValue);
  return s;
}

void CNewVisualProxy::GenerateDefaultPorts(CArray<VEP_PortScale>& ports, int& nKind)
{
  CVEPVisualProxy::GenerateDefaultPorts(ports, nKind);
}

BOOL CNewVisualProxy::GetBitmap(const CString& strName, CVEBitmap& bmp, int, int, COLORREF)
{
  for (const SampleBitmap& s : kSamples) {
    if (strName == s.pszName) {
      // Lives only to the end of this block, so bmp must have its own copy by then.
      CBitmap loaded;
      if (loaded.LoadBitmap(s.nID))
        bmp.MakeNewBitmap(static_cast<HBITMAP>(loaded), nullptr);
      break;
    }
  }
  return TRUE;
}

void CNewVisualProxy::DoGenAddiToolTips(CString& strText, UINT& nType)
{
  switch (nType) {
  case VEP_ADDI_KEY_SETTING: strText = "Key Setting..."; break;
  case VEP_ADDI_EVENT_SETTING: strText = "Event Setting..."; break;
  default: CVEPVisualProxy::DoGenAddiToolTips(strText, nType); break;
  }
}

void CNewVisualProxy::DoDrawAddiWithType(CDC* pDC, const CRect& rect, int& nType)
{
  if (nType != kMarkKeys && nType != kMarkEvents) {
    CVEPVisualProxy::DoDrawAddiWithType(pDC, rect, nType);
    return;
  }
  if (!pDC)
    return;
  CBitmap icon;
  if (!LoadIconBitmap(nType == kMarkKeys ? IDI_MARK_1006 : IDI_MARK_1101, kIconSize, kIconSize, icon))
    return;
  CRect box(rect);
  // Corners may arrive swapped; the top-left placement and the intersection below need left <
  // right and top < bottom.
  box.NormalizeRect();
  CRect dest(box.left, box.top, box.left + kIconSize, box.top + kIconSize);
  // For a box 10 wide and 20 high, dest shrinks from 16 x 16 to 10 x 16, and the source rectangle
  // below takes the same size, so the icon's right six columns are cut off.
  dest &= box;
  if (dest.IsRectEmpty())
    return;
  CDC mem;
  mem.CreateCompatibleDC(pDC);
  CBitmap* pOld = mem.SelectObject(&icon);
  // The icon's own pixels, cut where the rectangle ends (not scaled into it).
  DrawAlpha(pDC, dest, &mem, CRect(0, 0, dest.Width(), dest.Height()), 255);
  // Puts the old bitmap back before mem and icon are destroyed at the end of the scope, since GDI
  // expects a bitmap to be deselected before its deletion.
  mem.SelectObject(pOld);
}
