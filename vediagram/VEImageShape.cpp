// VEImageShape.cpp: image shapes, counted image objects and the shared image cache.

#include "vediagram/VEImageShape.h"

#include "vediagram/VESavedDC.h"
#include "vediagram/VEShapeRecord.h"
#include "vediagram/VEVisualProxy.h"

#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/GdiObjects.h"
#include "platform/Paths.h"

#include <algorithm>

// Draws one image file stretched into the shape's rectangle and shares the decoded pixels between
// shapes through a static cache keyed by file name. LoadImageA reads into a new counted object,
// hands it to CVEImageData, keeps a reference to whatever the cache returns and copies those
// pixels into m_imageObj. OnDrawFlat then paints that copy, or a cross when there is no image.
// Archives hold the path and settings but no pixels, so Serialize calls LoadImageA again on
// loading. A frame timer belongs to one shape and is given up on assignment, on leaving the canvas
// and on destruction.
IMPLEMENT_SERIAL(CVEImageShape, CVEDrawPortsShape, 0)

CVEImageData CVEImageShape::m_ImageData;

namespace {

constexpr WORD kImageRecordVersion = 1;

} // namespace

// ---------------------------------------------------------------------------------------------
// CVEDrawImage, CVEImageData, VEImageObj

long CVEDrawImage::Release()
{
  // The count is copied first because m_nRef no longer exists after the delete.
  const long n = --m_nRef;
  if (n == 0)
    delete this;
  return n;
}

// Searches the entries by file name. On a miss the cache takes a reference of its own, so a new
// object goes from count 1 to 2. On a hit pImage is left to its caller, who still has to release
// it.
CVEDrawImage* CVEImageData::FindImage(CVEDrawImage* pImage)
{
  if (!pImage || pImage->GetFileName().IsEmpty())
    return pImage;
  for (const CVEDrawImagePtr& p : m_images)
    if (p->GetFileName() == pImage->GetFileName())
      return p.get();
  m_images.emplace_back(pImage);
  return pImage;
}

void CVEImageData::RemoveData()
{
  // A count of 1 means that only the cache's own reference is left.
  std::erase_if(m_images, [](const CVEDrawImagePtr& p) { return p->GetRefCount() <= 1; });
}

void VEImageObj::RebuildImage(const CVEBitmap* pSource)
{
  if (pSource && pSource->HasData())
    m_bitmap = *pSource;
  else
    m_bitmap.Clear();
}

// ---------------------------------------------------------------------------------------------
// CVEImageShape

CVEImageShape::CVEImageShape()
{
  m_nType = VE_TYPE_IMAGE;
}

// The field initialisers have already set m_nFrameTimer to -1, so the assignment finds no timer to
// unregister.
CVEImageShape::CVEImageShape(const CVEImageShape& src) : CVEDrawPortsShape()
{
  m_nType = VE_TYPE_IMAGE;
  *this = src;
}

CVEImageShape& CVEImageShape::operator=(const CVEImageShape& src)
{
  if (this == &src)
    return *this;
  CVEDrawPortsShape::operator=(src);
  // Copies the counted pointer, so both shapes show the same image object and nothing is read from
  // disk.
  m_pImage = src.m_pImage;
  m_pWorkBitmap.reset();
  DeleteCachedBitmaps();
  m_nStoredValue1 = src.m_nStoredValue1;
  m_nStoredValue2 = src.m_nStoredValue2;
  m_nImageType = src.m_nImageType;
  m_bMultiFrame = src.m_bMultiFrame;
  m_imageObj = src.m_imageObj;
  m_strImagePath = src.m_strImagePath;
  // A running frame timer belongs to the shape that registered it.
  if (m_nFrameTimer != -1) {
    UnregisterTimerEvent(m_nFrameTimer);
    m_nFrameTimer = -1;
  }
  return *this;
}

CVEImageShape::~CVEImageShape()
{
  if (m_nFrameTimer != -1)
    UnregisterTimerEvent(m_nFrameTimer);
}

BOOL CVEImageShape::Create(CRect& rect, CString strName)
{
  const BOOL b = CVEDrawPortsShape::Create(rect, strName);
  // Ports that exist after the base's Create are kept; adding the defaults regardless would double
  // them.
  if (GetPortCount() == 0)
    CreateDefaultPorts();
  return b;
}

CVEDrawShape* CVEImageShape::Copy() const
{
  return new CVEImageShape(*this);
}

// The load branch must read the fields in the order in which the store branch writes them. A
// failed image read does not fail the load: type and path stay set, so storing the shape again
// writes the same path.
void CVEImageShape::Serialize(CArchive& ar)
{
  CVEDrawPortsShape::Serialize(ar);
  if (ar.IsStoring()) {
    VEStoreRecordVersion(ar, kImageRecordVersion);
    ar << m_nStoredValue1 << m_nStoredValue2 << static_cast<int>(m_nImageType) << m_strImagePath;
    return;
  }
  VELoadRecordVersion(ar, kImageRecordVersion, "CVEImageShape");
  int n1 = 0, n2 = 0, nType = 0;
  CString strPath;
  ar >> n1 >> n2 >> nType >> strPath;
  m_nStoredValue1 = n1;
  m_nStoredValue2 = n2;
  ClearImage();
  m_nImageType = static_cast<VE_IMAGETYPE>(nType);
  m_strImagePath = strPath;
  if (!strPath.IsEmpty()) {
    // The colour reader keeps the stored colour; the stored values stay as they were read.
    LoadImageA(strPath, m_nImageType, static_cast<COLORREF>(n2));
    // With an unknown type code the colour reader may step in and set the first value to TRUE even
    // if FALSE was stored, so both are put back.
    m_nStoredValue1 = n1;
    m_nStoredValue2 = n2;
  }
}

// The object comes with one reference, which the caller must take over with Adopt; the pointer's
// ordinary constructor would add a second one and the object would never be deleted.
CVEDrawImage* CVEImageShape::NewImageObject(VE_IMAGETYPE nType)
{
  switch (nType) {
  case VE_IMAGE_PCX: return new CVEDrawImagePCX;
  case VE_IMAGE_JPEG: return new CVEDrawImageJPEG;
  case VE_IMAGE_PNG: return new CVEDrawImagePNG;
  case VE_IMAGE_GIF: return new CVEDrawImageGIF;
  case VE_IMAGE_TGA: return new CVEDrawImageTGA;
  case VE_IMAGE_MNG: return new CVEDrawImageMNG;
  default: return new CVEDrawImage;
  }
}

BOOL CVEImageShape::LoadImageA(const CString& strPath, VE_IMAGETYPE nType, COLORREF cr)
{
  m_nImageType = nType;
  m_strImagePath = strPath;
  const CString strFile = LookupPath(strPath);
  CVEDrawImagePtr pNew = CVEDrawImagePtr::Adopt(NewImageObject(nType));
  BOOL bRead = FALSE;
  BOOL bColorReader = FALSE;
  if (!strFile.IsEmpty()) {
    if (nType == VE_IMAGE_COLORED) {
      bRead = pNew->GetBitmap()->Read(strFile, cr);
      bColorReader = TRUE;
    } else {
      bRead = pNew->Read(strFile);
      // Only codes outside the known range get a second try with the colour reader. A PNG that
      // cannot be read fails at once.
      if (!bRead && (nType < VE_IMAGE_BMP || nType > VE_IMAGE_MNG)) {
        bRead = pNew->GetBitmap()->Read(strFile, cr);
        bColorReader = TRUE;
      }
    }
  }
  DeleteCachedBitmaps();
  m_pWorkBitmap.reset();
  if (!bRead) {
    m_pImage.reset();
    m_imageObj.Clear();
    return FALSE;
  }
  // The name must be set before FindImage, which does not cache an image without one. It is the
  // path as given, not the file that LookupPath found.
  pNew->SetFileName(strPath);
  // For a new name the count runs 1 (pNew), 2 (cache), 3 (m_pImage) and falls to 2 when pNew goes.
  // If the name is cached already, m_pImage takes the older object and the one just read is
  // deleted with pNew.
  m_pImage = CVEDrawImagePtr(m_ImageData.FindImage(pNew.get()));
  if (bColorReader) {
    m_nStoredValue1 = TRUE;
    m_nStoredValue2 = static_cast<int>(cr);
  }
  m_bMultiFrame = nType == VE_IMAGE_GIF;
  m_imageObj.m_nAngle = GetRotateAngle();
  m_imageObj.RebuildImage(m_pImage->GetBitmap());
  return TRUE;
}

void CVEImageShape::ClearImage()
{
  m_pImage.reset();
  m_pWorkBitmap.reset();
  DeleteCachedBitmaps();
  m_imageObj.Clear();
}

void CVEImageShape::DeleteCachedBitmaps()
{
  m_pCachedBitmap1.reset();
  m_pCachedBitmap2.reset();
}

void CVEImageShape::PositionShape(const CRect& rect)
{
  CVEDrawPortsShape::PositionShape(rect);
  DeleteCachedBitmaps();
}

// The timer is unregistered before the base call, while the shape still has its old canvas.
void CVEImageShape::SetParentWnd(CVEPCanvasCore* pCanvas)
{
  if (!pCanvas && GetParentWnd() && m_nFrameTimer != -1) {
    UnregisterTimerEvent(m_nFrameTimer);
    m_nFrameTimer = -1;
  }
  CVEDrawPortsShape::SetParentWnd(pCanvas);
}

// Line feeds separate lines, so a trailing one gives an empty last line. For "ab\ncd" the first
// Find gives 2, "ab" is added, the search restarts at 3, finds nothing, and the rest "cd" is the
// last line.
void CVEImageShape::CreateTextArray(CStringArray& lines) const
{
  lines.RemoveAll();
  const CString& strCaption = GetObjectCaption();
  if (strCaption.IsEmpty())
    return;
  int nStart = 0;
  for (;;) {
    const int nEnd = strCaption.Find('\n', nStart);
    if (nEnd < 0) {
      lines.Add(strCaption.Mid(nStart));
      return;
    }
    lines.Add(strCaption.Mid(nStart, nEnd - nStart));
    nStart = nEnd + 1;
  }
}

UINT CVEImageShape::GetDrawFormatType() const
{
  const int h = GetTextHorzAlignment();
  const UINT nHorz = h == 1 ? DT_CENTER : h == 2 ? DT_RIGHT : DT_LEFT;
  // DrawText honours vertical centring and bottom alignment only together with DT_SINGLELINE, so
  // multi-line text keeps just its horizontal alignment.
  if (IsMultiLine())
    return DT_WORDBREAK | nHorz;
  const int v = GetTextVertAlignment();
  return DT_SINGLELINE | nHorz | (v == 1 ? DT_VCENTER : v == 2 ? DT_BOTTOM : DT_TOP);
}

// Ignores the image's size, so proportions are not kept: a 100 x 50 image in a 40 x 40 shape is
// drawn 40 x 40.
CRect CVEImageShape::DoInitImagePos(int, int)
{
  const CRect rc = GetSnapRect();
  return CRect(rc.left, rc.top, rc.right, rc.bottom);
}

void CVEImageShape::DrawCross(CDC* pDC, const CRect& rc)
{
  CVEPVisualProxy* pProxy = CVEPVisualProxy::GetInstance();
  if (rc.Width() < 2 || rc.Height() < 2)
    return;
  // Drawn with the line colour even when the border is off, so a missing image shows.
  CPen pen(PS_SOLID, 1, GetLineColor() == kVENoColor ? RGB(0, 0, 0) : GetLineColor());
  CPen* pOld = pDC->SelectObject(&pen);
  // The right and bottom edges lie outside the rectangle, hence the -1: for (10, 10, 30, 30) the
  // diagonals join (10, 10) with (29, 29) and (29, 10) with (10, 29).
  pProxy->DoDrawLine(pDC, CPoint(rc.left, rc.top), CPoint(rc.right - 1, rc.bottom - 1));
  pProxy->DoDrawLine(pDC, CPoint(rc.right - 1, rc.top), CPoint(rc.left, rc.bottom - 1));
  pDC->SelectObject(pOld);
}

void CVEImageShape::DrawTextLines(CDC* pDC, const CRect& rc)
{
  CStringArray lines;
  CreateTextArray(lines);
  if (lines.GetSize() == 0)
    return;
  // The lines are joined again so that a derived CreateTextArray decides the text while one
  // DrawText call lays it out.
  CString strText;
  for (int i = 0; i < lines.GetSize(); ++i) {
    if (i)
      strText += "\n";
    strText += lines[i];
  }
  CVESavedDC saved(pDC);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetFontColor());
  CVEPVisualProxy::GetInstance()->DrawTextA(pDC, strText, rc, GetDrawFormatType() | DT_NOPREFIX);
}

void CVEImageShape::OnDrawFlat(CDC* pDC)
{
  CVEPVisualProxy* pProxy = CVEPVisualProxy::GetInstance();
  if (!pDC || !pProxy)
    return;
  const CRect rcSnap = GetSnapRect();
  const CRect rcFill(rcSnap.left, rcSnap.top, rcSnap.right, rcSnap.bottom);
  if (HasFill()) {
    BOOL bNoFill = FALSE;
    COLORREF cr = GetBkColor();
    CVESavedDC saved(pDC);
    // Without a pen the fill gets no outline; the border is drawn separately at the end, over
    // image and text.
    pDC->SelectStockObject(NULL_PEN);
    pProxy->S_Rect(pDC, rcFill, cr, bNoFill);
  }
  if (HasImage()) {
    // HasImage guarantees that m_pImage is set, so the fallback to the shared bitmap can
    // dereference it.
    CVEBitmap& bmp = m_imageObj.HasImage() ? m_imageObj.GetBitmap() : *m_pImage->GetBitmap();
    const CRect rcImage = DoInitImagePos(bmp.GetWidth(), bmp.GetHeight());
    pProxy->DoDrawBitmap(pDC, bmp, rcImage, 0, 0, bmp.GetWidth(), bmp.GetHeight(), m_nStoredValue1,
                         static_cast<COLORREF>(m_nStoredValue2), m_imageObj.m_nAngle);
  } else {
    DrawCross(pDC, rcFill);
  }
  DrawTextLines(pDC, rcFill);
  if (HasLine()) {
    BOOL bNoFill = TRUE;
    COLORREF cr = 0;
    pProxy->S_Rect(pDC, rcFill, cr, bNoFill);
  }
}

void CVEImageShape::OnDraw3d(CDC* pDC)
{
  OnDrawFlat(pDC);
}
