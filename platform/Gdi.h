/*
 * Gives drawing code plain value records and named constants, with no state of its own. LOGPEN,
 * LOGBRUSH, LOGFONT and LOGPALETTE describe an object to be made: they go into the Create calls of
 * the object classes, and GetObject hands a description back later. The bitmap headers and LOGFONT
 * have a fixed byte layout because they are stored raw, so their field order and sizes must not
 * change. The constant groups are either plain alternatives or bit fields that are OR-ed together
 * and taken apart with a mask.
 */
#pragma once
// Gdi.h: the GDI records, constants and handle types that drawing code spells out.
// Handles are pointers to our own objects (HPEN is CPen*, HDC is CDC*).

#include "platform/Geometry.h"
#include "platform/Types.h"

#include <cstdint>

using INT = int;
using LPINT = int*;
using CHAR = char;
using SHORT = std::int16_t;
using ULONG_PTR = std::uintptr_t;
using LPSIZE = SIZE*;

// Forward declarations are enough for the pointer aliases below. Code that calls a member, or
// passes an HPEN where an HGDIOBJ is wanted, must include the full class, since the compiler
// cannot see the inheritance here.
class CGdiObject;
class CPen;
class CBrush;
class CFont;
class CBitmap;
class CRgn;
class CPalette;
class CDC;
using HGDIOBJ = CGdiObject*;
using HPEN = CPen*;
using HBRUSH = CBrush*;
using HFONT = CFont*;
using HBITMAP = CBitmap*;
using HRGN = CRgn*;
using HPALETTE = CPalette*;
using HDC = CDC*;

/// A colour that paints nothing: pens, brushes, text and pixels given it draw no pixel.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
// Equal to CLR_INVALID, so code cannot tell the two apart. RGB() leaves the top byte zero, so no
// colour built with it collides with this value.
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;

// ---- records ------------------------------------------------------------------------

struct LOGPEN
{
  // CreatePenIndirect takes PS_SOLID to PS_INSIDEFRAME here; PS_USERSTYLE and PS_ALTERNATE need
  // the CreatePen overload that takes a LOGBRUSH.
  UINT lopnStyle;
  POINT lopnWidth;  ///< only x is used
  COLORREF lopnColor;
};

// Describes a brush, and also the colour, style and hatch of an extended pen, which
// CPen::CreatePen copies from it.
struct LOGBRUSH
{
  UINT lbStyle;
  COLORREF lbColor;
  // For BS_PATTERN and BS_PATTERN8X8 this carries a CBitmap pointer instead, which is why the
  // field is as wide as a pointer.
  ULONG_PTR lbHatch;  ///< HS_* for BS_HATCHED
};

/// Variable length: elpNumEntries style entries follow, as GetObject writes them.
struct EXTLOGPEN
{
  DWORD elpPenStyle;
  DWORD elpWidth;
  UINT elpBrushStyle;
  COLORREF elpColor;
  ULONG_PTR elpHatch;
  // Zero unless the pen has PS_USERSTYLE; CPen::CreatePen accepts 1 to 16 entries for that style.
  DWORD elpNumEntries;
  // Only marks where the entries start. Size a buffer from the offset of this field plus 4 bytes
  // per entry, or ask GetObject with a null pointer, and not from sizeof.
  DWORD elpStyleEntry[1];
};

// Counts bytes including the NUL, so a name has at most 31 bytes of UTF-8. Ten three-byte
// characters (30 bytes) fit, an eleventh does not.
constexpr int LF_FACESIZE = 32;

/// Fixed-size record (60 bytes), stored raw in archives; the face name is UTF-8,
/// cut at a character boundary and NUL-terminated.
struct LOGFONT
{
  LONG lfHeight;  ///< negative: character (em) height; positive: cell height; 0: default
  LONG lfWidth;
  LONG lfEscapement;  ///< tenths of a degree, counter-clockwise
  LONG lfOrientation;
  LONG lfWeight;  ///< FW_*; 0 is FW_NORMAL
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  CHAR lfFaceName[LF_FACESIZE];
};
// Five 4-byte LONGs, eight BYTEs and 32 name bytes make 20 + 8 + 32 = 60 with no padding. Changing
// a field would make stored archives unreadable.
static_assert(sizeof(LOGFONT) == 60, "LOGFONT is stored raw in archives");
using LOGFONTA = LOGFONT;
using LPLOGFONT = LOGFONT*;

// By GDI convention tmHeight is tmAscent plus tmDescent. Internal leading lies inside that height,
// while external leading is extra space between lines and is not part of it.
struct TEXTMETRIC
{
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};
using TEXTMETRICA = TEXTMETRIC;
using LPTEXTMETRIC = TEXTMETRIC*;

struct BITMAP
{
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  // Distance in bytes from one row to the next, which may exceed the pixel bytes because of
  // padding; step through rows with this and not with bmWidth.
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

// Blue comes first, the reverse of PALETTEENTRY, so copying raw bytes from one to the other would
// swap red and blue.
struct RGBQUAD
{
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

struct BITMAPINFOHEADER
{
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  ///< positive: bottom-up rows; negative: top-down
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
// Nine 4-byte fields and two WORDs make 36 + 4 = 40 bytes.
static_assert(sizeof(BITMAPINFOHEADER) == 40, "BITMAPINFOHEADER is a file record");

struct BITMAPINFO
{
  BITMAPINFOHEADER bmiHeader;
  // First element of a colour table whose real length depends on the header, so sizeof(BITMAPINFO)
  // covers one colour only.
  RGBQUAD bmiColors[1];
};

#pragma pack(push, 2)
// The 2-byte packing matters: with normal alignment two padding bytes would follow bfType, the
// record would grow from 14 to 16 bytes, and every later field would be read from the wrong place.
struct BITMAPFILEHEADER
{
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14, "BITMAPFILEHEADER is a file record");

struct PALETTEENTRY
{
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
};

// Variable length: palNumEntries entries follow the two WORDs. A palette of two colours takes 4 +
// 2 * 4 = 12 bytes, so the caller must provide more storage than this struct once there is more
// than one entry.
struct LOGPALETTE
{
  WORD palVersion;
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[1];
};

// ---- object types (GetObjectType) -----------------------------------------------------
constexpr int OBJ_PEN = 1, OBJ_BRUSH = 2, OBJ_DC = 3, OBJ_PAL = 5, OBJ_FONT = 6, OBJ_BITMAP = 7,
              OBJ_REGION = 8, OBJ_MEMDC = 10, OBJ_EXTPEN = 11;

// ---- pens --------------------------------------------------------------------------------
constexpr UINT PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5,
               PS_INSIDEFRAME = 6, PS_USERSTYLE = 7, PS_ALTERNATE = 8, PS_STYLE_MASK = 0x0000000F;
// Style, end cap, join and type sit in separate bit fields and combine by OR: PS_GEOMETRIC |
// PS_JOIN_MITER | PS_ENDCAP_FLAT | PS_DASH is 0x00012201.
constexpr UINT PS_ENDCAP_ROUND = 0x00000000, PS_ENDCAP_SQUARE = 0x00000100, PS_ENDCAP_FLAT = 0x00000200,
               PS_ENDCAP_MASK = 0x00000F00;
constexpr UINT PS_JOIN_ROUND = 0x00000000, PS_JOIN_BEVEL = 0x00001000, PS_JOIN_MITER = 0x00002000,
               PS_JOIN_MASK = 0x0000F000;
// PS_COSMETIC is zero, as are the round cap and join, so it cannot be found with a plain bit test;
// mask with PS_TYPE_MASK and compare.
constexpr UINT PS_COSMETIC = 0x00000000, PS_GEOMETRIC = 0x00010000, PS_TYPE_MASK = 0x000F0000;

// ---- brushes -----------------------------------------------------------------------------
constexpr UINT BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = 1, BS_HATCHED = 2, BS_PATTERN = 3, BS_DIBPATTERN = 5,
               BS_PATTERN8X8 = 7;
// CBrush::CreateHatchBrush checks only against the first and last of these, so the values must
// stay contiguous.
constexpr int HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4,
              HS_DIAGCROSS = 5;

// ---- fonts -------------------------------------------------------------------------------
constexpr int FW_DONTCARE = 0, FW_THIN = 100, FW_EXTRALIGHT = 200, FW_LIGHT = 300, FW_NORMAL = 400,
              FW_REGULAR = 400, FW_MEDIUM = 500, FW_SEMIBOLD = 600, FW_BOLD = 700, FW_EXTRABOLD = 800,
              FW_HEAVY = 900;
constexpr BYTE ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2, GB2312_CHARSET = 134,
               CHINESEBIG5_CHARSET = 136, OEM_CHARSET = 255;
constexpr BYTE OUT_DEFAULT_PRECIS = 0, OUT_STRING_PRECIS = 1, OUT_CHARACTER_PRECIS = 2, OUT_STROKE_PRECIS = 3,
               OUT_TT_PRECIS = 4, OUT_DEVICE_PRECIS = 5, OUT_RASTER_PRECIS = 6, OUT_TT_ONLY_PRECIS = 7,
               OUT_OUTLINE_PRECIS = 8;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0, CLIP_CHARACTER_PRECIS = 1, CLIP_STROKE_PRECIS = 2,
               CLIP_LH_ANGLES = 0x10;
/// NONANTIALIASED_QUALITY draws text without antialiasing; the others draw it smoothed.
constexpr BYTE DEFAULT_QUALITY = 0, DRAFT_QUALITY = 1, PROOF_QUALITY = 2, NONANTIALIASED_QUALITY = 3,
               ANTIALIASED_QUALITY = 4, CLEARTYPE_QUALITY = 5;
constexpr BYTE DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2;
// The family takes the high four bits and the pitch the low ones, so both share one byte:
// VARIABLE_PITCH | FF_SWISS is 0x22.
constexpr BYTE FF_DONTCARE = 0x00, FF_ROMAN = 0x10, FF_SWISS = 0x20, FF_MODERN = 0x30, FF_SCRIPT = 0x40,
               FF_DECORATIVE = 0x50;
// These bits belong to tmPitchAndFamily. Despite its name, TMPF_FIXED_PITCH is set in GDI for a
// variable-pitch font and clear for a fixed-pitch one.
constexpr BYTE TMPF_FIXED_PITCH = 0x01, TMPF_VECTOR = 0x02, TMPF_TRUETYPE = 0x04;

// ---- stock objects -----------------------------------------------------------------------
constexpr int WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4,
              NULL_BRUSH = 5, HOLLOW_BRUSH = 5, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8,
              OEM_FIXED_FONT = 10, ANSI_FIXED_FONT = 11, ANSI_VAR_FONT = 12, SYSTEM_FONT = 13,
              DEVICE_DEFAULT_FONT = 14, DEFAULT_PALETTE = 15, SYSTEM_FIXED_FONT = 16, DEFAULT_GUI_FONT = 17;

// ---- background, fill, arcs, stretching ---------------------------------------------------
constexpr int TRANSPARENT = 1, OPAQUE = 2;
// ALTERNATE fills by the even-odd rule and WINDING by non-zero winding, which differ where an
// outline overlaps itself.
constexpr int ALTERNATE = 1, WINDING = 2;
constexpr int AD_COUNTERCLOCKWISE = 1, AD_CLOCKWISE = 2;
constexpr int BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4;

// ---- binary raster operations (SetROP2) ---------------------------------------------------
constexpr int R2_BLACK = 1, R2_NOTMERGEPEN = 2, R2_MASKNOTPEN = 3, R2_NOTCOPYPEN = 4, R2_MASKPENNOT = 5,
              R2_NOT = 6, R2_XORPEN = 7, R2_NOTMASKPEN = 8, R2_MASKPEN = 9, R2_NOTXORPEN = 10, R2_NOP = 11,
              R2_MERGENOTPEN = 12, R2_COPYPEN = 13, R2_MERGEPENNOT = 14, R2_MERGEPEN = 15, R2_WHITE = 16;

// ---- ternary raster operations (BitBlt); bits 16-23 are the truth table -------------------
constexpr DWORD SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6, SRCINVERT = 0x00660046,
                SRCERASE = 0x00440328, NOTSRCCOPY = 0x00330008, NOTSRCERASE = 0x001100A6,
                MERGECOPY = 0x00C000CA, MERGEPAINT = 0x00BB0226, PATCOPY = 0x00F00021,
                PATPAINT = 0x00FB0A09, PATINVERT = 0x005A0049, DSTINVERT = 0x00550009,
                BLACKNESS = 0x00000042, WHITENESS = 0x00FF0062;

// ---- mapping modes ------------------------------------------------------------------------
constexpr int MM_TEXT = 1, MM_LOMETRIC = 2, MM_HIMETRIC = 3, MM_LOENGLISH = 4, MM_HIENGLISH = 5,
              MM_TWIPS = 6, MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8;

// ---- text alignment -----------------------------------------------------------------------
constexpr UINT TA_NOUPDATECP = 0, TA_UPDATECP = 1, TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_TOP = 0,
               TA_BOTTOM = 8, TA_BASELINE = 24, TA_RTLREADING = 256;
constexpr UINT ETO_OPAQUE = 0x0002, ETO_CLIPPED = 0x0004, ETO_GLYPH_INDEX = 0x0010;

// ---- DrawText -----------------------------------------------------------------------------
constexpr UINT DT_TOP = 0x00000000, DT_LEFT = 0x00000000, DT_CENTER = 0x00000001, DT_RIGHT = 0x00000002,
               DT_VCENTER = 0x00000004, DT_BOTTOM = 0x00000008, DT_WORDBREAK = 0x00000010,
               DT_SINGLELINE = 0x00000020, DT_EXPANDTABS = 0x00000040, DT_TABSTOP = 0x00000080,
               DT_NOCLIP = 0x00000100, DT_EXTERNALLEADING = 0x00000200, DT_CALCRECT = 0x00000400,
               DT_NOPREFIX = 0x00000800, DT_INTERNAL = 0x00001000, DT_EDITCONTROL = 0x00002000,
               DT_PATH_ELLIPSIS = 0x00004000, DT_END_ELLIPSIS = 0x00008000, DT_MODIFYSTRING = 0x00010000,
               DT_RTLREADING = 0x00020000, DT_WORD_ELLIPSIS = 0x00040000, DT_HIDEPREFIX = 0x00100000;

// ---- regions ------------------------------------------------------------------------------
constexpr int RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5;
// An empty region is NULLREGION, which is not zero; only RGN_ERROR means failure, so a truth test
// does not detect emptiness.
constexpr int RGN_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3;

// ---- bitmaps ------------------------------------------------------------------------------
constexpr DWORD BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3;
constexpr UINT DIB_RGB_COLORS = 0, DIB_PAL_COLORS = 1;
constexpr DWORD CBM_INIT = 4;

// ---- device capabilities ------------------------------------------------------------------
constexpr int DRIVERVERSION = 0, TECHNOLOGY = 2, HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10,
              BITSPIXEL = 12, PLANES = 14, NUMBRUSHES = 16, NUMPENS = 18, NUMFONTS = 22, NUMCOLORS = 24,
              ASPECTX = 40, ASPECTY = 42, ASPECTXY = 44, LOGPIXELSX = 88, LOGPIXELSY = 90,
              SIZEPALETTE = 104, NUMRESERVED = 106, COLORRES = 108, PHYSICALWIDTH = 110,
              PHYSICALHEIGHT = 111, PHYSICALOFFSETX = 112, PHYSICALOFFSETY = 113, RASTERCAPS = 38;
// A value for the TECHNOLOGY capability. It shares its prefix and its value with the DrawText flag
// DT_CENTER but has nothing to do with it.
constexpr int DT_RASDISPLAY = 1;
// Bits of the RASTERCAPS value, to be tested with & and not compared for equality.
constexpr int RC_BITBLT = 1, RC_BITMAP64 = 8, RC_DI_BITMAP = 0x0080, RC_DIBTODEV = 0x0200,
              RC_STRETCHBLT = 0x0800, RC_STRETCHDIB = 0x2000;

// ---- system colours (GetSysColor) ---------------------------------------------------------
constexpr int COLOR_SCROLLBAR = 0, COLOR_BACKGROUND = 1, COLOR_DESKTOP = 1, COLOR_ACTIVECAPTION = 2,
              COLOR_INACTIVECAPTION = 3, COLOR_MENU = 4, COLOR_WINDOW = 5, COLOR_WINDOWFRAME = 6,
              COLOR_MENUTEXT = 7, COLOR_WINDOWTEXT = 8, COLOR_CAPTIONTEXT = 9, COLOR_ACTIVEBORDER = 10,
              COLOR_INACTIVEBORDER = 11, COLOR_APPWORKSPACE = 12, COLOR_HIGHLIGHT = 13,
              COLOR_HIGHLIGHTTEXT = 14, COLOR_BTNFACE = 15, COLOR_3DFACE = 15, COLOR_BTNSHADOW = 16,
              COLOR_3DSHADOW = 16, COLOR_GRAYTEXT = 17, COLOR_BTNTEXT = 18, COLOR_INACTIVECAPTIONTEXT = 19,
              COLOR_BTNHIGHLIGHT = 20, COLOR_BTNHILIGHT = 20, COLOR_3DHIGHLIGHT = 20, COLOR_3DHILIGHT = 20,
              COLOR_3DDKSHADOW = 21, COLOR_3DLIGHT = 22, COLOR_INFOTEXT = 23, COLOR_INFOBK = 24,
              COLOR_HOTLIGHT = 26, COLOR_GRADIENTACTIVECAPTION = 27, COLOR_GRADIENTINACTIVECAPTION = 28,
              COLOR_MENUHILIGHT = 29, COLOR_MENUBAR = 30;

/// The colour of a user-interface element (a fixed light theme); black for an unknown index.
COLORREF GetSysColor(int nIndex);
