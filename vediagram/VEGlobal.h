#pragma once
// VEGlobal.h: gfxData (VE_GLOBAL), the library's global settings and shared drawing objects,
// and the library's start-up functions (VEInit, VEEnable*, VETerm) and string helpers.

#include "platform/Bitmap.h"
#include "platform/CString.h"
#include "platform/Collections.h"
#include "platform/GdiObjects.h"
#include "platform/Object.h"

#include <array>
#include <memory>

/// The library's settings object. Fields are public and set by value by the programs (their IDE
/// settings and start-up); each comment gives the default and what the library does with it.
/// The comment "(kept)" marks a value the library stores for the programs without using it.
class VE_GLOBAL
{
public:
  VE_GLOBAL();
  ~VE_GLOBAL();
  VE_GLOBAL(const VE_GLOBAL&) = delete;
  VE_GLOBAL& operator=(const VE_GLOBAL&) = delete;

  /// Records the gui type (the programs pass 0 before VEInit); VEInit records its own after it.
  void InitGUIType(int& nType);
  int m_nGUIType = 0;

  /// Drops the cached drawing objects (pattern and hatch bitmaps); they are made again when next
  /// asked for. Safe at any time, also while views draw later.
  void FreeObjectCache();

  // ---- fields the IDE settings store ("nSetValNN") --------------------------------------------
  BOOL m_bOption10 = FALSE;  ///< nSetVal10 (kept)
  BOOL m_bOption11 = FALSE;  ///< nSetVal11 (kept)
  /// nSetVal12 and nSetVal25: the global snap (automatic alignment) switch; default on.
  BOOL m_bSnapSwitch = TRUE;
  BOOL m_bOption13 = FALSE;  ///< nSetVal13 (kept)
  BOOL m_bOption14 = TRUE;   ///< nSetVal14 (kept; the programs force it on)
  BOOL m_bOption15 = TRUE;   ///< nSetVal15 (kept; the programs force it on)
  int m_nDefPortHeight = 8;  ///< nSetVal17: default port height in pixels
  int m_nDefPortWidth = 8;   ///< nSetVal18: default port width in pixels
  int m_nDefPortType = 0;    ///< nSetVal19: default port kind
  int m_nDefPortSide = 0;    ///< nSetVal20: default port side (2 top, 3 right, 4 bottom, 5 left, 0 any)
  int m_nApplyDefPort = 0;   ///< nSetVal21: non-zero applies the four settings above to new ports
  int m_nOption22 = 0;       ///< nSetVal22 (kept)

  // ---- start-up switches the programs write without an IDE value (kept) ----------------------
  /// Plotterra writes 1, 2 = 1 and 3, 4 = 0; Morphwright 1, 2 = 1 and 3 to 6 = 0.
  BOOL m_bStartOption1 = FALSE;
  BOOL m_bStartOption2 = FALSE;
  BOOL m_bStartOption3 = FALSE;
  BOOL m_bStartOption4 = FALSE;
  BOOL m_bStartOption5 = FALSE;
  BOOL m_bStartOption6 = FALSE;

  // ---- VEEnable* switches and prepared tips --------------------------------------------------
  BOOL m_bXPStyle = FALSE;        ///< VEEnableXPStyle: flat, themed look of library controls
  BOOL m_bPortFullProp = FALSE;   ///< VEEnablePortFullProp: ports show all their properties
  BOOL m_bContinueDraw = FALSE;   ///< VEEnableContinueDraw: a drawing tool stays after one shape
  BOOL m_bPropTipsReady = FALSE;  ///< VEInitPropTips has run

  // ---- options by role ---------------------------------------------------------------------
  /// Ports and links are supported (new shapes get default ports); default 1.
  int m_nPortsAndLinks = 1;
  /// A new port attaches to the shape under the click; default on.
  BOOL m_bPortAttach = TRUE;
  /// Composite shapes draw their basic lines only; default off.
  BOOL m_bCompositeBasicLines = FALSE;
  /// Prefix of every image name (no separator is inserted); default empty: names as given.
  CString m_strImageFolder;
  /// Caption rule: a new shape's caption goes into its caption member when set; default off.
  BOOL m_bCaptionOption = FALSE;
  /// Set while an import builds shapes; default 0.
  int m_nImportFlag = 0;
  /// Shape kinds above 2 fill plainly (brush type 1) when set; default off.
  BOOL m_bPlainFill = FALSE;
  /// The pipe's flow overlay takes a random colour when set; default off.
  BOOL m_bPipeRandomOverlay = FALSE;
  /// Shapes draw their shadows; default on.
  BOOL m_bShadow = TRUE;
  /// The global GDI+ flag: set by the library while the current proxy is a GDI+ proxy.
  int m_nGDIPlus = 0;
  /// While on, and the GDI+ proxy is not painting, text at a point goes through GDI; default on.
  BOOL m_bGDIText = TRUE;

  // ---- defaults for shapes that lack a property ----------------------------------------------
  COLORREF m_crDefFill = RGB(255, 255, 255);     ///< fill colour (1712)
  COLORREF m_crDefPattern = RGB(192, 192, 192);  ///< pattern colour (1713)
  int m_nDefBrushType = 1;                       ///< fill type (1715): solid
  COLORREF m_crDefFont = RGB(0, 0, 0);           ///< text colour (1507)
  int m_nDefLineWidth = 1;                       ///< line width (1701)
  COLORREF m_crDefLine = RGB(0, 0, 0);           ///< line colour (1702)
  int m_nDefPenStyle = 0;                        ///< pen style (1703): PS_SOLID
  int m_nDefFontWeight = 400;                    ///< font weight (1508): FW_NORMAL
  COLORREF m_crSliderThumb;                      ///< the button face colour
  COLORREF m_crList1 = RGB(255, 255, 255);       ///< designer shape list, column 0
  COLORREF m_crList2 = RGB(240, 240, 240);       ///< designer shape list, column 2

  // ---- shared drawing objects ----------------------------------------------------------------
  /// The library's default font: the system face, 9 points at 96 dpi (height -12).
  CFont m_fontGlobal;
  /// The font of library dialogs and their edits: the system face, 8 points (height -11).
  CFont m_fontDialog;
  /// Order-line pens: [0] the ordinary one (solid grey), [1] the highlighted one (dashed blue).
  CPen m_penOrderLine[2];
  /// The order-line pen for a shape's order-line flag.
  CPen* GetOrderLinePen(BOOL bFlag) { return &m_penOrderLine[bFlag ? 1 : 0]; }

  /// The 8 x 8 monochrome pattern bitmap of fill type 62 to 91 (black pixels are the pattern,
  /// white the ground); null for other types. Owned here; valid until FreeObjectCache.
  CBitmap* GetPatternBitmap(int nFillType);
  /// The 8 x 8 monochrome hatch of fill type 3 to 41 (same convention); null for other types.
  CBitmap* GetHatchBitmap(int nFillType);

private:
  std::array<std::unique_ptr<CBitmap>, 30> m_patterns;
  std::array<std::unique_ptr<CBitmap>, 39> m_hatches;
};

/// The one settings object of the library.
extern VE_GLOBAL gfxData;

/// The 8 rows of the pattern of fill type 62 to 91 or the hatch of 3 to 41, bit 7 the left
/// pixel, a set bit a pattern pixel; all zero for other types.
std::array<BYTE, 8> VEGetFillPatternRows(int nFillType);

// ---- start-up -----------------------------------------------------------------------------------
/// Initialises the library: records the gui type and makes the current visual proxy of
/// pProxyClass (CVEPVisualProxy when null). FALSE when the class is refused; the library then
/// draws through the base proxy, so drawing always has a proxy.
BOOL VEInit(CRuntimeClass* pProxyClass, int& nGUIType);
/// Deletes the current proxy and drops the object cache; also runs at program exit.
void VETerm();
void VEEnableXPStyle(BOOL& bEnable);
void VEEnablePortFullProp(BOOL& bEnable);
void VEEnableContinueDraw(BOOL& bEnable);
/// Prepares the property tooltips (once; later calls do nothing).
void VEInitPropTips();

// ---- delimited texts ---------------------------------------------------------------------------
/// Splits strText at every occurrence of the byte chSep into arr (emptied first) and returns the
/// count. An empty text gives no fields; empty fields between, before and after separators are
/// kept (",a," gives "", "a", "").
int VEStringToStringArray(const CString& strText, char chSep, CStringArray& arr);
/// The same with the first byte of pszSep as the separator (an empty separator gives the whole
/// text as one field).
int VEStringToStringArray(const CString& strText, const char* pszSep, CStringArray& arr);
/// Joins the fields with the separator; an empty array gives "".
void VEStringArrayToString(const CStringArray& arr, char chSep, CString& strText);
void VEStringArrayToString(const CStringArray& arr, const char* pszSep, CString& strText);
