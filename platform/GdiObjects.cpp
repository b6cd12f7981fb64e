// GdiObjects.cpp: pens, brushes, fonts, palettes, stock objects and system colours.

#include "platform/GdiObjects.h"

#include "platform/Bitmap.h"
#include "platform/DC.h"
#include "platform/Region.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

// Face of the proportional stock fonts made in MakeStockObject; the fixed-pitch ones name
// "Monospace" instead.
const char* const kDefaultFontFace = "Sans";

// Each object allocates its own token. The byte in it carries no information; what counts is the
// lifetime of the shared pointer.
CGdiObject::CGdiObject() : m_alive(std::make_shared<char>(0)) {}

CGdiObject::~CGdiObject() = default;

// Releases the GDI data but not the C++ object, which can be created again afterwards. Objects
// that took the same data through ShareDataOf hold their own reference and keep working.
BOOL CGdiObject::DeleteObject()
{
  if (!m_hObject)
    return FALSE;
  // Stock objects are shared by all callers of GetStockObject, so deleting one reports success and
  // changes nothing.
  if (m_bStock)
    return TRUE;
  ResetData();
  SetCreated(false);
  return TRUE;
}

// Makes this object share the data of a stock object without becoming one: m_bStock stays false,
// so a later DeleteObject really drops the share.
BOOL CGdiObject::CreateStockObject(int nIndex)
{
  CGdiObject* pStock = ::GetStockObject(nIndex);
  // ShareDataOf fails when the classes differ, so asking a CPen for WHITE_BRUSH returns FALSE and
  // leaves the pen as it was. A stock object itself refuses to be overwritten.
  if (!pStock || m_bStock || !ShareDataOf(*pStock))
    return FALSE;
  SetCreated(true);
  return TRUE;
}

// ---- CPen ------------------------------------------------------------------------------------

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
  // The new data is built apart and put in place only after the checks pass. A refused call
  // therefore keeps the old pen, and other holders of the old data never see it change.
  auto d = std::make_shared<gdi::PenData>();
  // Drops cap, join and type bits, so PS_GEOMETRIC | PS_DASH makes the same pen here as PS_DASH.
  const UINT style = static_cast<UINT>(nPenStyle) & PS_STYLE_MASK;
  if (style > PS_INSIDEFRAME)
    return FALSE;
  d->style = style;
  // A negative width becomes 0.
  d->width = std::max(0, nWidth);
  d->color = crColor;
  m_data = std::move(d);
  SetCreated(true);
  return TRUE;
}

// Makes an extended pen, whose colour, brush style and hatch come from the LOGBRUSH. All arguments
// are checked before any data is built, so a refusal leaves the current pen alone.
BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
  if (!pLogBrush)
    return FALSE;
  const UINT type = static_cast<UINT>(nPenStyle) & PS_TYPE_MASK;
  const UINT style = static_cast<UINT>(nPenStyle) & PS_STYLE_MASK;
  if (type != PS_COSMETIC && type != PS_GEOMETRIC)
    return FALSE;
  // Rejects the undefined style values 9 to 15, and PS_ALTERNATE on geometric pens.
  if (style > PS_ALTERNATE || (style == PS_ALTERNATE && type != PS_COSMETIC))
    return FALSE;
  // A cosmetic pen must be given width 1 exactly; even 0 is refused, unlike in the simple
  // overload.
  if (type == PS_COSMETIC && nWidth != 1)
    return FALSE;
  // A user style needs 1 to 16 entries and an array. For the other styles the count must be 0, and
  // lpStyle is then ignored.
  if (style == PS_USERSTYLE) {
    if (nStyleCount <= 0 || nStyleCount > 16 || !lpStyle)
      return FALSE;
  } else if (nStyleCount != 0) {
    return FALSE;
  }
  auto d = std::make_shared<gdi::PenData>();
  // Keeps cap, join and type bits along with the line style, so a reader must apply PS_STYLE_MASK
  // before comparing with PS_DASH and the like. A simple pen stores the bare style.
  d->style = static_cast<UINT>(nPenStyle) & (PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK | PS_TYPE_MASK);
  d->width = std::max(0, nWidth);
  d->color = pLogBrush->lbColor;
  d->brushStyle = pLogBrush->lbStyle;
  d->hatch = pLogBrush->lbHatch;
  if (style == PS_USERSTYLE)
    d->userStyle.assign(lpStyle, lpStyle + nStyleCount);
  // Selects the record that GetObject writes, EXTLOGPEN instead of LOGPEN, and the type that
  // GetObjectType reports.
  d->extended = true;
  m_data = std::move(d);
  SetCreated(true);
  return TRUE;
}

BOOL CPen::CreatePenIndirect(const LOGPEN* pLogPen)
{
  return pLogPen ? CreatePen(static_cast<int>(pLogPen->lopnStyle), pLogPen->lopnWidth.x, pLogPen->lopnColor) : FALSE;
}

int CPen::GetObjectType() const
{
  if (!m_data)
    return 0;
  return m_data->extended ? OBJ_EXTPEN : OBJ_PEN;
}

// With a null buffer this returns the size needed, so a caller can ask, allocate and call again. A
// buffer that is too small gets nothing and the result is 0; a pen is never copied in part.
int CPen::GetObject(int nCount, LPVOID pObject) const
{
  if (!m_data)
    return 0;
  if (!m_data->extended) {
    if (!pObject)
      return sizeof(LOGPEN);
    if (nCount < static_cast<int>(sizeof(LOGPEN)))
      return 0;
    LOGPEN lp{m_data->style, {m_data->width, 0}, m_data->color};
    std::memcpy(pObject, &lp, sizeof lp);
    return sizeof(LOGPEN);
  }
  const int nEntries = static_cast<int>(m_data->userStyle.size());
  // Uses the offset and not sizeof, which already includes one entry. With 8-byte pointers the
  // header is 28 bytes, so a pen with three user entries needs 28 + 3 * 4 = 40.
  const int header = static_cast<int>(offsetof(EXTLOGPEN, elpStyleEntry));
  const int needed = header + nEntries * static_cast<int>(sizeof(DWORD));
  if (!pObject)
    return needed;
  if (nCount < needed)
    return 0;
  EXTLOGPEN ep{};
  ep.elpPenStyle = m_data->style;
  ep.elpWidth = static_cast<DWORD>(m_data->width);
  ep.elpBrushStyle = m_data->brushStyle;
  ep.elpColor = m_data->color;
  ep.elpHatch = m_data->hatch;
  ep.elpNumEntries = static_cast<DWORD>(nEntries);
  auto* out = static_cast<unsigned char*>(pObject);
  // Copies the header only. Copying the whole struct would write 4 bytes past a buffer of exactly
  // the needed size when there are no entries.
  std::memcpy(out, &ep, static_cast<size_t>(header));
  // Skipped when empty, because data() of an empty vector may be null and memcpy must not be given
  // a null pointer.
  if (nEntries)
    std::memcpy(out + header, m_data->userStyle.data(), static_cast<size_t>(nEntries) * sizeof(DWORD));
  return needed;
}

// Takes a reference to the other pen's data, or returns false if it is no pen or has no data. It
// does not mark this object as created; CreateStockObject does that after success.
bool CPen::ShareDataOf(const CGdiObject& other)
{
  const auto* p = dynamic_cast<const CPen*>(&other);
  if (!p || !p->m_data)
    return false;
  m_data = p->m_data;
  return true;
}

// Adopts data made elsewhere. A null pointer is allowed and leaves the pen in the not-created
// state.
void CPen::AttachData(std::shared_ptr<const gdi::PenData> data)
{
  m_data = std::move(data);
  SetCreated(m_data != nullptr);
}

// ---- CBrush ----------------------------------------------------------------------------------

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
  auto d = std::make_shared<gdi::BrushData>();
  d->style = BS_SOLID;
  d->color = crColor;
  m_data = std::move(d);
  SetCreated(true);
  return TRUE;
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
  // Without this check an index outside 0 to 5 would be stored as a hatch that has no pattern.
  if (nIndex < HS_HORIZONTAL || nIndex > HS_DIAGCROSS)
    return FALSE;
  auto d = std::make_shared<gdi::BrushData>();
  d->style = BS_HATCHED;
  d->color = crColor;
  d->hatch = nIndex;
  m_data = std::move(d);
  SetCreated(true);
  return TRUE;
}

// Sends each style to the matching Create call, which does its own checks. Styles not listed,
// BS_DIBPATTERN among them, return FALSE and keep the present brush.
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* pLogBrush)
{
  if (!pLogBrush)
    return FALSE;
  switch (pLogBrush->lbStyle) {
  case BS_SOLID:
    return CreateSolidBrush(pLogBrush->lbColor);
  case BS_HATCHED:
    return CreateHatchBrush(static_cast<int>(pLogBrush->lbHatch), pLogBrush->lbColor);
  // Also covers BS_HOLLOW, which has the same value.
  case BS_NULL: {
    auto d = std::make_shared<gdi::BrushData>();
    d->style = BS_NULL;
    m_data = std::move(d);
    SetCreated(true);
    return TRUE;
  }
  // lbHatch must hold a CBitmap pointer for these two styles. The resulting brush reports
  // BS_PATTERN in both cases.
  case BS_PATTERN:
  case BS_PATTERN8X8:
    return CreatePatternBrush(reinterpret_cast<CBitmap*>(pLogBrush->lbHatch));
  default:
    return FALSE;
  }
}

// Takes a snapshot of the pixels, so drawing into the bitmap later does not alter the brush.
BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
  if (!pBitmap || !pBitmap->Data())
    return FALSE;
  const int w = pBitmap->Width(), h = pBitmap->Height();
  if (w <= 0 || h <= 0)
    return FALSE;
  auto d = std::make_shared<gdi::BrushData>();
  d->style = BS_PATTERN;
  d->patternWidth = w;
  d->patternHeight = h;
  d->monoPattern = pBitmap->IsMono();
  // Both sides are widened before multiplying, so the product is not computed in int.
  d->pattern.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  cairo_surface_t* s = pBitmap->GetSurface();
  // Cairo may still hold pending drawing; the flush brings the pixel memory up to date before it
  // is read directly.
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  // Copies row by row to drop any padding, since the surface's stride may be larger than w * 4. In
  // a pattern 8 wide, the pixel at x 2, y 1 ends up at index 1 * 8 + 2 = 10.
  for (int y = 0; y < h; ++y)
    std::memcpy(&d->pattern[static_cast<size_t>(y) * static_cast<size_t>(w)], data + static_cast<ptrdiff_t>(y) * stride,
                static_cast<size_t>(w) * 4);
  // GetObject returns this address in lbHatch. The brush does not own the bitmap; its pixels are
  // the copy made above.
  d->patternBitmap = pBitmap;
  m_data = std::move(d);
  SetCreated(true);
  return TRUE;
}

int CBrush::GetObject(int nCount, LPVOID pObject) const
{
  if (!m_data)
    return 0;
  if (!pObject)
    return sizeof(LOGBRUSH);
  if (nCount < static_cast<int>(sizeof(LOGBRUSH)))
    return 0;
  // lbHatch has two meanings, as on input: the bitmap's address for a pattern brush, the stored
  // hatch index otherwise.
  LOGBRUSH lb{m_data->style, m_data->color,
              m_data->style == BS_PATTERN ? reinterpret_cast<ULONG_PTR>(m_data->patternBitmap)
                                          : static_cast<ULONG_PTR>(m_data->hatch)};
  std::memcpy(pObject, &lb, sizeof lb);
  return sizeof(LOGBRUSH);
}

bool CBrush::ShareDataOf(const CGdiObject& other)
{
  const auto* p = dynamic_cast<const CBrush*>(&other);
  if (!p || !p->m_data)
    return false;
  m_data = p->m_data;
  return true;
}

void CBrush::AttachData(std::shared_ptr<const gdi::BrushData> data)
{
  m_data = std::move(data);
  SetCreated(m_data != nullptr);
}

// ---- CFont -----------------------------------------------------------------------------------

BOOL CFont::CreateFontIndirect(const LOGFONT* pLogFont)
{
  if (!pLogFont)
    return FALSE;
  auto d = std::make_shared<gdi::FontData>();
  d->lf = *pLogFont;
  // The record may come from a file: never trust its face name to be terminated or whole.
  char face[LF_FACESIZE + 1] = {};
  // The buffer is one byte longer than the field and starts zeroed, so a name that fills all 32
  // bytes without a NUL still ends properly.
  std::memcpy(face, pLogFont->lfFaceName, LF_FACESIZE);
  Utf8CopyToField(CString(face), d->lf.lfFaceName, LF_FACESIZE);
  m_data = std::move(d);
  SetCreated(true);
  return TRUE;
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
  // Packs the arguments into a record so that every font is made by CreateFontIndirect. The sign
  // of nHeight is passed on unchanged and keeps its meaning of cell or character height.
  LOGFONT lf{};
  lf.lfHeight = nHeight;
  lf.lfWidth = nWidth;
  lf.lfEscapement = nEscapement;
  lf.lfOrientation = nOrientation;
  lf.lfWeight = nWeight;
  lf.lfItalic = bItalic;
  lf.lfUnderline = bUnderline;
  lf.lfStrikeOut = cStrikeOut;
  lf.lfCharSet = nCharSet;
  lf.lfOutPrecision = nOutPrecision;
  lf.lfClipPrecision = nClipPrecision;
  lf.lfQuality = nQuality;
  lf.lfPitchAndFamily = nPitchAndFamily;
  Utf8CopyToField(CString(lpszFacename), lf.lfFaceName, LF_FACESIZE);
  return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
  LOGFONT lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  // Holds tenths of a point for now, so 120 means 12 points; CreatePointFontIndirect turns it into
  // a real height.
  lf.lfHeight = nPointSize;
  Utf8CopyToField(CString(lpszFaceName), lf.lfFaceName, LF_FACESIZE);
  return CreatePointFontIndirect(&lf, pDC);
}

// Here lfHeight is a size in tenths of a point. Without a DC, 120 gives 96 * 120 / 720 = 16
// pixels, so the font is created with lfHeight -16. The caller's record is not modified.
BOOL CFont::CreatePointFontIndirect(const LOGFONT* pLogFont, CDC* pDC)
{
  if (!pLogFont)
    return FALSE;
  LOGFONT lf = *pLogFont;
  const int dpi = pDC ? pDC->GetDeviceCaps(LOGPIXELSY) : 96;
  // Tenths of a point to device pixels, then to the DC's logical units.
  POINT pt{0, static_cast<LONG>(std::lround(dpi * static_cast<double>(lf.lfHeight) / 720.0))};
  // Converting the origin as well and subtracting it cancels any offset of the DC's mapping,
  // leaving only its scale.
  POINT org{0, 0};
  if (pDC) {
    pDC->DPtoLP(&pt);
    pDC->DPtoLP(&org);
  }
  // The negative sign asks for character height and not cell height. Taking the absolute value
  // first keeps that true in mapping modes whose y axis points up, and for a negative input.
  lf.lfHeight = -std::abs(pt.y - org.y);
  return CreateFontIndirect(&lf);
}

int CFont::GetObject(int nCount, LPVOID pObject) const
{
  if (!m_data)
    return 0;
  if (!pObject)
    return sizeof(LOGFONT);
  // A short buffer is allowed here, unlike for pens and brushes: a count of 28 yields the fields
  // before the face name and returns 28.
  if (nCount <= 0)
    return 0;
  // GDI copies as much of the record as asked for.
  const int n = std::min(nCount, static_cast<int>(sizeof(LOGFONT)));
  std::memcpy(pObject, &m_data->lf, static_cast<size_t>(n));
  return n;
}

bool CFont::ShareDataOf(const CGdiObject& other)
{
  const auto* p = dynamic_cast<const CFont*>(&other);
  if (!p || !p->m_data)
    return false;
  m_data = p->m_data;
  return true;
}

void CFont::AttachData(std::shared_ptr<const gdi::FontData> data)
{
  m_data = std::move(data);
  SetCreated(m_data != nullptr);
}

// ---- CPalette --------------------------------------------------------------------------------

BOOL CPalette::CreatePalette(const LOGPALETTE* pLogPalette)
{
  if (!pLogPalette || pLogPalette->palNumEntries == 0)
    return FALSE;
  // Copies the entries, so the caller's record may go away afterwards. It must really hold
  // palNumEntries entries, whatever the declared array length says.
  m_entries = std::make_shared<const std::vector<PALETTEENTRY>>(
      pLogPalette->palPalEntry, pLogPalette->palPalEntry + pLogPalette->palNumEntries);
  SetCreated(true);
  return TRUE;
}

// Returns how many entries are available from the start index, even when pColors is null. With 16
// entries, a start of 14 and a count of 5 give 2.
UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, PALETTEENTRY* pColors) const
{
  // The start must be checked first, or the unsigned subtraction below would wrap to a huge count.
  if (!m_entries || nStartIndex >= m_entries->size())
    return 0;
  const UINT n = std::min<UINT>(nNumEntries, static_cast<UINT>(m_entries->size()) - nStartIndex);
  if (pColors)
    std::copy_n(m_entries->begin() + nStartIndex, n, pColors);
  return n;
}

// Finds the smallest squared RGB distance by trying all entries. Between black and white, RGB(128,
// 128, 128) goes to white: 3 * 127 * 127 = 48387 against 3 * 128 * 128 = 49152.
UINT CPalette::GetNearestPaletteIndex(COLORREF crColor) const
{
  // Not an index: callers must check for it before using the result to look up an entry.
  if (!m_entries)
    return CLR_INVALID;
  UINT best = 0;
  long bestDist = -1;
  for (UINT i = 0; i < m_entries->size(); ++i) {
    const PALETTEENTRY& e = (*m_entries)[i];
    const long dr = e.peRed - GetRValue(crColor), dg = e.peGreen - GetGValue(crColor),
               db = e.peBlue - GetBValue(crColor);
    const long dist = dr * dr + dg * dg + db * db;
    // The strict comparison makes the lowest index win when distances are equal; the negative
    // start value lets the first entry in.
    if (bestDist < 0 || dist < bestDist) {
      bestDist = dist;
      best = i;
    }
  }
  return best;
}

// Reports only the number of entries, as a WORD; the colours themselves come from
// GetPaletteEntries.
int CPalette::GetObject(int nCount, LPVOID pObject) const
{
  if (!m_entries)
    return 0;
  if (!pObject)
    return sizeof(WORD);
  if (nCount < static_cast<int>(sizeof(WORD)))
    return 0;
  const WORD n = static_cast<WORD>(m_entries->size());
  std::memcpy(pObject, &n, sizeof n);
  return sizeof(WORD);
}

bool CPalette::ShareDataOf(const CGdiObject& other)
{
  const auto* p = dynamic_cast<const CPalette*>(&other);
  if (!p || !p->m_entries)
    return false;
  m_entries = p->m_entries;
  return true;
}

// ---- stock objects ---------------------------------------------------------------------------

CGdiObject* MakeStockObject(int nIndex)
{
  // Each helper below stores its new object in p, and the caller takes ownership of the result.
  CGdiObject* p = nullptr;
  auto brush = [&](COLORREF c) {
    auto* b = new CBrush;
    b->CreateSolidBrush(c);
    p = b;
  };
  auto pen = [&](int style, COLORREF c) {
    auto* pn = new CPen;
    pn->CreatePen(style, 0, c);
    p = pn;
  };
  auto font = [&](int height, int weight, BYTE pitch, const char* face) {
    auto* f = new CFont;
    f->CreateFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                  DEFAULT_QUALITY, pitch, face);
    p = f;
  };
  switch (nIndex) {
  case WHITE_BRUSH: brush(RGB(255, 255, 255)); break;
  case LTGRAY_BRUSH: brush(RGB(192, 192, 192)); break;
  case GRAY_BRUSH: brush(RGB(128, 128, 128)); break;
  case DKGRAY_BRUSH: brush(RGB(64, 64, 64)); break;
  case BLACK_BRUSH: brush(RGB(0, 0, 0)); break;
  case NULL_BRUSH: {
    auto* b = new CBrush;
    LOGBRUSH lb{BS_NULL, 0, 0};
    b->CreateBrushIndirect(&lb);
    p = b;
    break;
  }
  case WHITE_PEN: pen(PS_SOLID, RGB(255, 255, 255)); break;
  case BLACK_PEN: pen(PS_SOLID, RGB(0, 0, 0)); break;
  case NULL_PEN: pen(PS_NULL, 0); break;
  case OEM_FIXED_FONT:
  case ANSI_FIXED_FONT:
  case SYSTEM_FIXED_FONT: font(16, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Monospace"); break;
  case ANSI_VAR_FONT: font(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, kDefaultFontFace); break;
  case SYSTEM_FONT:
  case DEVICE_DEFAULT_FONT: font(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, kDefaultFontFace); break;
  case DEFAULT_GUI_FONT: font(-12, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, kDefaultFontFace); break;
  case DEFAULT_PALETTE: {
    auto* pal = new CPalette;
    // Lays out a LOGPALETTE with room for two entries, black and white, since the declared struct
    // has space for one.
    struct { WORD v, n; PALETTEENTRY e[2]; } lp{0x300, 2, {{0, 0, 0, 0}, {255, 255, 255, 0}}};
    pal->CreatePalette(reinterpret_cast<const LOGPALETTE*>(&lp));
    p = pal;
    break;
  }
  // Returns before p is used. Index 9 lies in the table's range but names no stock object, so its
  // slot stays null.
  default: return nullptr;
  }
  // From here on DeleteObject leaves the object intact and CreateStockObject refuses to replace
  // its data.
  p->m_bStock = true;
  return p;
}

HGDIOBJ GetStockObject(int nIndex)
{
  // Relies on DEFAULT_GUI_FONT being the highest stock index; a higher one would need this
  // changed.
  constexpr int kCount = DEFAULT_GUI_FONT + 1;
  // Stock objects are made once and kept for the whole program.
  static const std::array<std::unique_ptr<CGdiObject>, kCount> stock = [] {
    // Runs within the initialisation of a function static, so nothing called from MakeStockObject
    // may call GetStockObject again.
    std::array<std::unique_ptr<CGdiObject>, kCount> a;
    for (int i = 0; i < kCount; ++i)
      a[static_cast<size_t>(i)].reset(MakeStockObject(i));
    return a;
  }();
  if (nIndex < 0 || nIndex >= kCount)
    return nullptr;
  return stock[static_cast<size_t>(nIndex)].get();
}

int GetObject(HGDIOBJ hObject, int nCount, LPVOID pObject)
{
  return hObject ? hObject->GetObject(nCount, pObject) : 0;
}

DWORD GetObjectType(HGDIOBJ hObject)
{
  return hObject ? static_cast<DWORD>(hObject->GetObjectType()) : 0;
}

// Releases the data only. The memory of the object behind the handle still belongs to whoever
// created it.
BOOL DeleteObject(HGDIOBJ hObject)
{
  return hObject ? hObject->DeleteObject() : FALSE;
}

// ---- system colours --------------------------------------------------------------------------

namespace {

// Indexed directly by the COLOR_* constants, so the order is fixed. The filler at 25 keeps
// COLOR_HOTLIGHT and those after it in their places.
constexpr COLORREF kSysColors[] = {
  RGB(200, 200, 200),  // COLOR_SCROLLBAR
  RGB(0, 0, 0),        // COLOR_BACKGROUND
  RGB(153, 180, 209),  // COLOR_ACTIVECAPTION
  RGB(191, 205, 219),  // COLOR_INACTIVECAPTION
  RGB(240, 240, 240),  // COLOR_MENU
  RGB(255, 255, 255),  // COLOR_WINDOW
  RGB(100, 100, 100),  // COLOR_WINDOWFRAME
  RGB(0, 0, 0),        // COLOR_MENUTEXT
  RGB(0, 0, 0),        // COLOR_WINDOWTEXT
  RGB(0, 0, 0),        // COLOR_CAPTIONTEXT
  RGB(180, 180, 180),  // COLOR_ACTIVEBORDER
  RGB(244, 247, 252),  // COLOR_INACTIVEBORDER
  RGB(171, 171, 171),  // COLOR_APPWORKSPACE
  RGB(0, 120, 215),    // COLOR_HIGHLIGHT
  RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
  RGB(240, 240, 240),  // COLOR_BTNFACE
  RGB(160, 160, 160),  // COLOR_BTNSHADOW
  RGB(109, 109, 109),  // COLOR_GRAYTEXT
  RGB(0, 0, 0),        // COLOR_BTNTEXT
  RGB(0, 0, 0),        // COLOR_INACTIVECAPTIONTEXT
  RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
  RGB(105, 105, 105),  // COLOR_3DDKSHADOW
  RGB(227, 227, 227),  // COLOR_3DLIGHT
  RGB(0, 0, 0),        // COLOR_INFOTEXT
  RGB(255, 255, 225),  // COLOR_INFOBK
  RGB(0, 0, 0),        // 25, unused
  RGB(0, 102, 204),    // COLOR_HOTLIGHT
  RGB(185, 209, 234),  // COLOR_GRADIENTACTIVECAPTION
  RGB(215, 228, 242),  // COLOR_GRADIENTINACTIVECAPTION
  RGB(0, 120, 215),    // COLOR_MENUHILIGHT
  RGB(240, 240, 240),  // COLOR_MENUBAR
};
constexpr int kSysColorCount = static_cast<int>(sizeof kSysColors / sizeof kSysColors[0]);

} // namespace

COLORREF GetSysColor(int nIndex)
{
  return nIndex >= 0 && nIndex < kSysColorCount ? kSysColors[nIndex] : 0;
}

HBRUSH GetSysColorBrush(int nIndex)
{
  // Built for the whole table on the first call and kept, so repeated calls return the same brush
  // for an index and the caller must not free it.
  static const std::array<std::unique_ptr<CBrush>, kSysColorCount> brushes = [] {
    std::array<std::unique_ptr<CBrush>, kSysColorCount> a;
    for (int i = 0; i < kSysColorCount; ++i) {
      a[static_cast<size_t>(i)] = std::make_unique<CBrush>(kSysColors[i]);
      // Lets code that calls DeleteObject on the returned handle do so without emptying the shared
      // brush.
      a[static_cast<size_t>(i)]->m_bStock = true;
    }
    return a;
  }();
  // An unknown index gives a null handle here, whereas GetSysColor answers black, so callers must
  // check.
  return nIndex >= 0 && nIndex < kSysColorCount ? brushes[static_cast<size_t>(nIndex)].get() : nullptr;
}
