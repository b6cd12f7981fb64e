// VEGlobal.cpp: gfxData, its fill patterns, the library's start-up functions and the string
// helpers.

#include "vediagram/VEGlobal.h"

#include "vediagram/VEVisualProxy.h"

#include "platform/Gdi.h"

VE_GLOBAL gfxData;

namespace {

using Rows = std::array<BYTE, 8>;

// Ordered-dither thresholds (0 to 63) for the percentage hatches: a pixel is set when its
// threshold lies below the coverage.
constexpr BYTE kBayer[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                               {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                               {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                               {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

template <typename F>
Rows FromPredicate(F&& on)
{
  Rows r{};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (on(x, y))
        r[static_cast<size_t>(y)] |= static_cast<BYTE>(0x80 >> x);
  return r;
}

int Mod(int a, int m) { return ((a % m) + m) % m; }

Rows Dither(int nPercent)
{
  const int cover = (nPercent * 64 + 50) / 100;
  return FromPredicate([cover](int x, int y) { return kBayer[y][x] < cover; });
}

// Hatch h (0 to 38) in the order of the GDI+ hatch styles, so both back ends show the same
// kind of hatch for a fill type.
Rows HatchRows(int h)
{
  static constexpr int kPercents[12] = {5, 10, 20, 25, 30, 40, 50, 60, 70, 75, 80, 90};
  if (h >= 6 && h <= 17)
    return Dither(kPercents[h - 6]);
  switch (h) {
  case 0: return FromPredicate([](int, int y) { return y == 0; });
  case 1: return FromPredicate([](int x, int) { return x == 0; });
  case 2: return FromPredicate([](int x, int y) { return x == y; });
  case 3: return FromPredicate([](int x, int y) { return x + y == 7; });
  case 4: return FromPredicate([](int x, int y) { return x == 0 || y == 0; });
  case 5: return FromPredicate([](int x, int y) { return x == y || x + y == 7; });
  case 18: return FromPredicate([](int x, int y) { return Mod(x - y, 4) == 0; });
  case 19: return FromPredicate([](int x, int y) { return Mod(x + y, 4) == 3; });
  case 20: return FromPredicate([](int x, int y) { return Mod(x - y, 4) < 2; });
  case 21: return FromPredicate([](int x, int y) { return Mod(x + y, 4) < 2; });
  case 22: return FromPredicate([](int x, int y) { return Mod(x - y, 8) < 3; });
  case 23: return FromPredicate([](int x, int y) { return Mod(x + y, 8) < 3; });
  case 24: return FromPredicate([](int x, int) { return x % 4 == 0; });
  case 25: return FromPredicate([](int, int y) { return y % 4 == 0; });
  case 26: return FromPredicate([](int x, int) { return x % 2 == 0; });
  case 27: return FromPredicate([](int, int y) { return y % 2 == 0; });
  case 28: return FromPredicate([](int x, int) { return x % 4 < 2; });
  case 29: return FromPredicate([](int, int y) { return y % 4 < 2; });
  case 30: return FromPredicate([](int x, int y) { return y < 4 && Mod(x - y, 4) == 0; });
  case 31: return FromPredicate([](int x, int y) { return y < 4 && Mod(x + y, 4) == 3; });
  case 32: return FromPredicate([](int x, int y) { return (y == 0 && x < 4) || (y == 4 && x >= 4); });
  case 33: return FromPredicate([](int x, int y) { return (x == 0 && y < 4) || (x == 4 && y >= 4); });
  case 34: return Rows{0x80, 0x08, 0x40, 0x02, 0x20, 0x01, 0x10, 0x04};
  case 35: return Rows{0xC0, 0xC6, 0x06, 0x30, 0x30, 0x03, 0x63, 0x60};
  case 36: return Rows{0x81, 0x42, 0x24, 0x18, 0x00, 0x00, 0x00, 0x00};
  case 37: return Rows{0x00, 0x30, 0x48, 0x84, 0x03, 0x00, 0x00, 0x00};
  case 38: return Rows{0x80, 0x40, 0x20, 0x10, 0x18, 0x24, 0x42, 0x81};
  default: return Rows{};
  }
}

// The library's thirty picture patterns.
constexpr Rows kPatterns[30] = {
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},  // 62 fine checker
    {0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33},  // 63 checker
    {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F},  // 64 large checker
    {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08},  // 65 bricks
    {0x88, 0x88, 0x88, 0xF8, 0x88, 0x88, 0x88, 0x8F},  // 66 upright bricks
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // 67 small grid
    {0xAA, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80},  // 68 dotted grid
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},  // 69 sparse dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // 70 dots
    {0x00, 0x18, 0x3C, 0x3C, 0x18, 0x00, 0x00, 0x00},  // 71 large dots
    {0x18, 0x3C, 0x7E, 0xFF, 0x7E, 0x3C, 0x18, 0x00},  // 72 diamonds
    {0x18, 0x24, 0x42, 0x81, 0x42, 0x24, 0x18, 0x00},  // 73 diamond outlines
    {0x88, 0x54, 0x22, 0x45, 0x88, 0x15, 0x22, 0x51},  // 74 weave
    {0x80, 0x80, 0x41, 0x3E, 0x08, 0x08, 0x14, 0xE3},  // 75 scales
    {0xF8, 0x74, 0x22, 0x47, 0x8F, 0x17, 0x22, 0x71},  // 76 plaid
    {0x99, 0x66, 0x66, 0x99, 0x99, 0x66, 0x66, 0x99},  // 77 trellis
    {0x81, 0x42, 0x24, 0x18, 0x81, 0x42, 0x24, 0x18},  // 78 chevrons
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},  // 79 wide diagonal stripes
    {0x03, 0x84, 0x48, 0x30, 0x0C, 0x02, 0x01, 0x01},  // 80 shingles
    {0x3C, 0x42, 0x81, 0x99, 0x99, 0x81, 0x42, 0x3C},  // 81 rings
    {0x10, 0x10, 0x7C, 0x10, 0x10, 0x00, 0x00, 0x00},  // 82 plus signs
    {0x00, 0x44, 0x28, 0x10, 0x28, 0x44, 0x00, 0x00},  // 83 crosses
    {0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE, 0xFF},  // 84 triangles
    {0xEF, 0xDF, 0xBF, 0x7F, 0xFE, 0xFD, 0xFB, 0xF7},  // 85 light diagonal on dark
    {0x00, 0x66, 0xFF, 0xFF, 0x7E, 0x3C, 0x18, 0x00},  // 86 hearts
    {0x10, 0x54, 0x38, 0xFE, 0x38, 0x54, 0x10, 0x00},  // 87 stars
    {0x18, 0x24, 0xC3, 0x00, 0x18, 0x24, 0xC3, 0x00},  // 88 waves
    {0xF0, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x00},  // 89 dashes
    {0x80, 0x04, 0x20, 0x01, 0x10, 0x02, 0x40, 0x08},  // 90 sand
    {0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD},  // 91 dense
};

// A monochrome 8 x 8 bitmap: pattern pixels black, the others white.
std::unique_ptr<CBitmap> MakeMonoBitmap(const Rows& rows)
{
  // Rows are padded to 16 bits; a set bit is white.
  BYTE bits[16];
  for (size_t y = 0; y < 8; ++y) {
    bits[2 * y] = static_cast<BYTE>(~rows[y]);
    bits[2 * y + 1] = 0;
  }
  auto p = std::make_unique<CBitmap>();
  p->CreateBitmap(8, 8, 1, 1, bits);
  return p;
}

} // namespace

std::array<BYTE, 8> VEGetFillPatternRows(int nFillType)
{
  if (nFillType >= VEFILL_HATCH_FIRST && nFillType <= VEFILL_HATCH_LAST)
    return HatchRows(nFillType - VEFILL_HATCH_FIRST);
  if (nFillType >= VEFILL_BITMAP_FIRST && nFillType <= VEFILL_BITMAP_LAST)
    return kPatterns[nFillType - VEFILL_BITMAP_FIRST];
  return Rows{};
}

VE_GLOBAL::VE_GLOBAL() : m_crSliderThumb(GetSysColor(COLOR_BTNFACE))
{
  LOGFONT lf{};
  lf.lfHeight = -12;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  m_fontGlobal.CreateFontIndirect(&lf);
  lf.lfHeight = -11;
  m_fontDialog.CreateFontIndirect(&lf);
  m_penOrderLine[0].CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
  m_penOrderLine[1].CreatePen(PS_DOT, 1, RGB(0, 0, 255));
}

VE_GLOBAL::~VE_GLOBAL() = default;

void VE_GLOBAL::InitGUIType(int& nType) { m_nGUIType = nType; }

void VE_GLOBAL::FreeObjectCache()
{
  for (auto& p : m_patterns)
    p.reset();
  for (auto& p : m_hatches)
    p.reset();
}

CBitmap* VE_GLOBAL::GetPatternBitmap(int nFillType)
{
  if (nFillType < VEFILL_BITMAP_FIRST || nFillType > VEFILL_BITMAP_LAST)
    return nullptr;
  auto& p = m_patterns[static_cast<size_t>(nFillType - VEFILL_BITMAP_FIRST)];
  if (!p)
    p = MakeMonoBitmap(VEGetFillPatternRows(nFillType));
  return p.get();
}

CBitmap* VE_GLOBAL::GetHatchBitmap(int nFillType)
{
  if (nFillType < VEFILL_HATCH_FIRST || nFillType > VEFILL_HATCH_LAST)
    return nullptr;
  auto& p = m_hatches[static_cast<size_t>(nFillType - VEFILL_HATCH_FIRST)];
  if (!p)
    p = MakeMonoBitmap(VEGetFillPatternRows(nFillType));
  return p.get();
}

// ---- start-up -------------------------------------------------------------------------------

BOOL VEInit(CRuntimeClass* pProxyClass, int& nGUIType)
{
  gfxData.m_nGUIType = nGUIType;
  if (CVEPVisualProxy::ChangeVisualProxy(pProxyClass ? pProxyClass : RUNTIME_CLASS(CVEPVisualProxy)))
    return TRUE;
  // A refused class must not leave the library without a proxy.
  if (!CVEPVisualProxy::GetInstance())
    CVEPVisualProxy::ChangeVisualProxy(RUNTIME_CLASS(CVEPVisualProxy));
  return FALSE;
}

void VETerm()
{
  CVEPVisualProxy::DeleteInstance();
  gfxData.FreeObjectCache();
}

void VEEnableXPStyle(BOOL& bEnable) { gfxData.m_bXPStyle = bEnable; }
void VEEnablePortFullProp(BOOL& bEnable) { gfxData.m_bPortFullProp = bEnable; }
void VEEnableContinueDraw(BOOL& bEnable) { gfxData.m_bContinueDraw = bEnable; }

void VEInitPropTips()
{
  // The tips are the property names the property list shows; nothing needs loading ahead, so
  // this only records that the program asked for them.
  gfxData.m_bPropTipsReady = TRUE;
}

// ---- delimited texts -------------------------------------------------------------------------

int VEStringToStringArray(const CString& strText, char chSep, CStringArray& arr)
{
  arr.RemoveAll();
  if (strText.IsEmpty())
    return 0;
  const std::string& s = strText.Str();
  size_t start = 0;
  for (;;) {
    const size_t pos = s.find(chSep, start);
    if (pos == std::string::npos) {
      arr.Add(CString(s.substr(start)));
      break;
    }
    arr.Add(CString(s.substr(start, pos - start)));
    start = pos + 1;
  }
  return arr.GetSize();
}

int VEStringToStringArray(const CString& strText, const char* pszSep, CStringArray& arr)
{
  if (!pszSep || !*pszSep) {
    arr.RemoveAll();
    if (!strText.IsEmpty())
      arr.Add(strText);
    return arr.GetSize();
  }
  return VEStringToStringArray(strText, pszSep[0], arr);
}

void VEStringArrayToString(const CStringArray& arr, char chSep, CString& strText)
{
  std::string out;
  for (int i = 0; i < arr.GetSize(); ++i) {
    if (i > 0)
      out += chSep;
    out += arr[i].Str();
  }
  strText = CString(std::move(out));
}

void VEStringArrayToString(const CStringArray& arr, const char* pszSep, CString& strText)
{
  std::string out;
  const char* sep = pszSep ? pszSep : "";
  for (int i = 0; i < arr.GetSize(); ++i) {
    if (i > 0)
      out += sep;
    out += arr[i].Str();
  }
  strText = CString(std::move(out));
}
