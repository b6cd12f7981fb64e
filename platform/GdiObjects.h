#pragma once
// GdiObjects.h: CGdiObject and the drawing objects CPen, CBrush, CFont and CPalette,
// stock objects and the Win32-style object calls.
//
// An object's description is immutable and shared: a DC keeps the description of what is
// selected into it, so deleting or re-creating an object while it is selected never leaves
// the DC with a dangling object (the DC keeps drawing with the old one, as GDI does).

#include "platform/CString.h"
#include "platform/Gdi.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace gdi {

/// A pen as created; width in logical units (0 for a one-pixel cosmetic pen).
struct PenData
{
  DWORD style = PS_SOLID;  ///< PS_* style, end cap, join and type bits
  int width = 0;
  COLORREF color = 0;
  UINT brushStyle = BS_SOLID;  ///< geometric pens: the brush that fills the stroke
  ULONG_PTR hatch = 0;
  std::vector<DWORD> userStyle;  ///< PS_USERSTYLE dash and gap lengths
  bool extended = false;         ///< made by ExtCreatePen: GetObject gives an EXTLOGPEN
};

/// A brush as created. Pattern brushes keep a copy of the pattern's pixels.
struct BrushData
{
  UINT style = BS_SOLID;
  COLORREF color = 0;
  int hatch = 0;
  int patternWidth = 0;
  int patternHeight = 0;
  std::vector<std::uint32_t> pattern;  ///< 0xAARRGGBB, row-major
  bool monoPattern = false;            ///< a 1-bit pattern: black takes the text colour, white the background
  CBitmap* patternBitmap = nullptr;    ///< the bitmap it was made from, as LOGBRUSH reports it (never read)
};

struct FontData
{
  LOGFONT lf{};
};

} // namespace gdi

/// Base of the GDI objects. Objects are not copyable; a handle is a pointer to the object.
class CGdiObject
{
public:
  CGdiObject();
  virtual ~CGdiObject();
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  /// This object while it holds a GDI object, else null (MFC code tests it).
  HGDIOBJ m_hObject = nullptr;

  operator HGDIOBJ() const { return m_hObject; }
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  static CGdiObject* FromHandle(HGDIOBJ h) { return h; }

  /// OBJ_PEN, OBJ_EXTPEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP, OBJ_REGION, OBJ_PAL; 0 when empty.
  virtual int GetObjectType() const = 0;
  /// Copies the object's record (LOGPEN, EXTLOGPEN, LOGBRUSH, LOGFONT, BITMAP, palette entry
  /// count) into pObject; with a null pObject returns the size needed. Returns the bytes
  /// written, or 0 when the buffer is too small or the object is empty.
  virtual int GetObject(int nCount, LPVOID pObject) const = 0;
  /// Lets the object go; the C++ object stays and can be created again. A stock object
  /// stays as it is.
  BOOL DeleteObject();
  /// Makes this object share the stock object nIndex (of the same kind); FALSE otherwise.
  BOOL CreateStockObject(int nIndex);
  BOOL UnrealizeObject() { return m_hObject != nullptr; }
  bool IsStock() const { return m_bStock; }

  /// Lifetime token: a DC watches it to know whether a selected object still exists.
  std::weak_ptr<void> AliveToken() const { return m_alive; }

protected:
  virtual void ResetData() = 0;
  virtual bool ShareDataOf(const CGdiObject& other) = 0;
  void SetCreated(bool bCreated) { m_hObject = bCreated ? this : nullptr; }

private:
  friend CGdiObject* MakeStockObject(int nIndex);
  friend HBRUSH GetSysColorBrush(int nIndex);
  std::shared_ptr<char> m_alive;
  bool m_bStock = false;
};

class CPen : public CGdiObject
{
public:
  CPen() = default;
  CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
  CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0, const DWORD* lpStyle = nullptr)
  {
    CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle);
  }

  /// A GDI pen: width 0 draws one pixel; a wider pen is geometric with round caps and joins,
  /// and (as in GDI) draws solid when it is wider than one device pixel.
  BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
  /// ExtCreatePen: PS_COSMETIC (width 1) or PS_GEOMETRIC with end cap, join and a brush;
  /// PS_USERSTYLE takes nStyleCount dash and gap lengths (at most 16).
  BOOL CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0,
                 const DWORD* lpStyle = nullptr);
  BOOL CreatePenIndirect(const LOGPEN* pLogPen);
  int GetLogPen(LOGPEN* pLogPen) const { return GetObject(sizeof(LOGPEN), pLogPen); }
  /// The header of an extended pen's record and its style entries up to the buffer given.
  int GetExtLogPen(EXTLOGPEN* pLogPen, int nBytes = sizeof(EXTLOGPEN)) const { return GetObject(nBytes, pLogPen); }

  operator HPEN() const { return m_hObject ? const_cast<CPen*>(this) : nullptr; }
  static CPen* FromHandle(HPEN h) { return h; }
  int GetObjectType() const override;
  int GetObject(int nCount, LPVOID pObject) const override;
  const std::shared_ptr<const gdi::PenData>& Data() const { return m_data; }
  /// Makes this object share a description (a DC hands out objects made this way).
  void AttachData(std::shared_ptr<const gdi::PenData> data);

protected:
  void ResetData() override { m_data.reset(); }
  bool ShareDataOf(const CGdiObject& other) override;

private:
  std::shared_ptr<const gdi::PenData> m_data;
};

class CBitmap;

class CBrush : public CGdiObject
{
public:
  CBrush() = default;
  explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
  CBrush(int nIndex, COLORREF crColor) { CreateHatchBrush(nIndex, crColor); }
  explicit CBrush(CBitmap* pBitmap) { CreatePatternBrush(pBitmap); }

  BOOL CreateSolidBrush(COLORREF crColor);
  /// nIndex HS_HORIZONTAL to HS_DIAGCROSS; 8-pixel hatches aligned to the device origin.
  BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
  BOOL CreateBrushIndirect(const LOGBRUSH* pLogBrush);
  /// Copies the bitmap's pixels; a monochrome bitmap takes the DC's text and background colours.
  BOOL CreatePatternBrush(CBitmap* pBitmap);
  BOOL CreateSysColorBrush(int nIndex) { return CreateSolidBrush(GetSysColor(nIndex)); }
  int GetLogBrush(LOGBRUSH* pLogBrush) const { return GetObject(sizeof(LOGBRUSH), pLogBrush); }

  operator HBRUSH() const { return m_hObject ? const_cast<CBrush*>(this) : nullptr; }
  static CBrush* FromHandle(HBRUSH h) { return h; }
  int GetObjectType() const override { return m_data ? OBJ_BRUSH : 0; }
  int GetObject(int nCount, LPVOID pObject) const override;
  const std::shared_ptr<const gdi::BrushData>& Data() const { return m_data; }
  /// Makes this object share a description (a DC hands out objects made this way).
  void AttachData(std::shared_ptr<const gdi::BrushData> data);

protected:
  void ResetData() override { m_data.reset(); }
  bool ShareDataOf(const CGdiObject& other) override;

private:
  std::shared_ptr<const gdi::BrushData> m_data;
};

class CFont : public CGdiObject
{
public:
  CFont() = default;

  /// Keeps the record as given (a face name is cut to 31 bytes at a character boundary).
  BOOL CreateFontIndirect(const LOGFONT* pLogFont);
  BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                  BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                  BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename);
  /// nPointSize in tenths of a point, at the DC's vertical resolution (96 dpi without a DC).
  BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = nullptr);
  /// lfHeight of the record in tenths of a point.
  BOOL CreatePointFontIndirect(const LOGFONT* pLogFont, CDC* pDC = nullptr);
  int GetLogFont(LOGFONT* pLogFont) const { return GetObject(sizeof(LOGFONT), pLogFont); }

  operator HFONT() const { return m_hObject ? const_cast<CFont*>(this) : nullptr; }
  static CFont* FromHandle(HFONT h) { return h; }
  int GetObjectType() const override { return m_data ? OBJ_FONT : 0; }
  int GetObject(int nCount, LPVOID pObject) const override;
  const std::shared_ptr<const gdi::FontData>& Data() const { return m_data; }
  /// Makes this object share a description (a DC hands out objects made this way).
  void AttachData(std::shared_ptr<const gdi::FontData> data);

protected:
  void ResetData() override { m_data.reset(); }
  bool ShareDataOf(const CGdiObject& other) override;

private:
  std::shared_ptr<const gdi::FontData> m_data;
};

/// A logical palette. Drawing is true colour, so a palette only keeps its entries.
class CPalette : public CGdiObject
{
public:
  CPalette() = default;
  BOOL CreatePalette(const LOGPALETTE* pLogPalette);
  UINT GetEntryCount() const { return static_cast<UINT>(m_entries ? m_entries->size() : 0); }
  UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, PALETTEENTRY* pColors) const;
  UINT GetNearestPaletteIndex(COLORREF crColor) const;

  operator HPALETTE() const { return m_hObject ? const_cast<CPalette*>(this) : nullptr; }
  static CPalette* FromHandle(HPALETTE h) { return h; }
  int GetObjectType() const override { return m_entries ? OBJ_PAL : 0; }
  /// Writes the entry count as a WORD, as GDI does.
  int GetObject(int nCount, LPVOID pObject) const override;

protected:
  void ResetData() override { m_entries.reset(); }
  bool ShareDataOf(const CGdiObject& other) override;

private:
  std::shared_ptr<const std::vector<PALETTEENTRY>> m_entries;
};

/// The stock object nIndex (WHITE_BRUSH ... DEFAULT_GUI_FONT), or null for an unknown index.
/// Stock objects live for the whole program; deleting them does nothing.
HGDIOBJ GetStockObject(int nIndex);
/// A stock solid brush of the system colour nIndex.
HBRUSH GetSysColorBrush(int nIndex);
int GetObject(HGDIOBJ hObject, int nCount, LPVOID pObject);
DWORD GetObjectType(HGDIOBJ hObject);
/// Lets the object's GDI object go (the C++ object is the caller's).
BOOL DeleteObject(HGDIOBJ hObject);

/// The face of the fonts that name none ("Sans", resolved by the font system).
extern const char* const kDefaultFontFace;
