/*
 * Lets code written against Win32 and MFC names build on another toolkit by giving it the same
 * type names, struct fields and numbers. Nearly everything is a compile-time constant or a plain
 * struct. The exceptions are the small inline helpers and RegisterWindowMessage, which is only
 * declared here. A message travels as a number with a wParam and an lParam. The MAKE helpers pack
 * two 16-bit values into one of those, and the GET helpers take them out again with their sign.
 * Many constants share a value, so a number means something only within its own group.
 */
#pragma once
// AfxDefs.h: window handles, messages, styles, command ids and results of the window layer,
// with the numbers the ported code spells out.

#include "platform/Geometry.h"
#include "platform/Types.h"

// The handle structs below are declared but not defined here, so HWND, HMENU and HDROP are
// distinct pointer types that the compiler refuses to mix. HINSTANCE, HICON, HCURSOR and HACCEL
// are all void* and convert into each other without a warning.
class CWnd;

/// A window handle: the toolkit window of a CWnd (CWnd::FromHandle finds the CWnd again).
struct HWND__;
using HWND = HWND__*;
/// A menu handle: the CMenu that built it (CMenu::FromHandle).
struct HMENU__;
using HMENU = HMENU__*;
/// A dropped-file list (WM_DROPFILES); read with DragQueryFile, freed with DragFinish.
struct HDROP__;
using HDROP = HDROP__*;
using HINSTANCE = void*;
using HICON = void*;
using HCURSOR = void*;
using HACCEL = void*;
using ATOM = WORD;
using INT = int;
using LPINT = int*;

constexpr LPARAM MAKELPARAM(int lo, int hi)
{
  // The step through a signed 32-bit value extends the sign when LPARAM is wider. MAKELPARAM(10,
  // -5) packs the words 0x000A and 0xFFFB into 0xFFFB000A, which becomes a negative LPARAM;
  // GET_Y_LPARAM then narrows it to 32 bits and reads -5 back.
  return static_cast<LPARAM>(static_cast<std::int32_t>(MAKELONG(static_cast<WORD>(lo), static_cast<WORD>(hi))));
}
// This has no signed 32-bit step of its own, so narrow the result to DWORD before taking its
// words, as GET_WHEEL_DELTA_WPARAM does.
constexpr WPARAM MAKEWPARAM(int lo, int hi) { return static_cast<WPARAM>(MAKELONG(static_cast<WORD>(lo), static_cast<WORD>(hi))); }
// The cast to short restores the sign: a word of 0xFFFB reads as -5, not 65531. Positions left of
// or above the origin depend on it, for instance while dragging out of a window. The range is
// -32768 to 32767.
constexpr int GET_X_LPARAM(LPARAM l) { return static_cast<short>(LOWORD(static_cast<DWORD>(l))); }
constexpr int GET_Y_LPARAM(LPARAM l) { return static_cast<short>(HIWORD(static_cast<DWORD>(l))); }
// The wheel distance is the signed high word, while the low word carries the MK_ flags. A high
// word of 0xFF88 is -120, one notch towards the user.
constexpr short GET_WHEEL_DELTA_WPARAM(WPARAM w) { return static_cast<short>(HIWORD(static_cast<DWORD>(w))); }
constexpr int WHEEL_DELTA = 120;

/// One queued message, as PeekMessage and PreTranslateMessage see it.
struct MSG
{
  HWND hwnd;
  UINT message;
  // Neither parameter has a meaning of its own; the message number decides whether it holds flags,
  // packed words or a pointer.
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
using LPMSG = MSG*;

/// What PreCreateWindow may change before a window is made.
struct CREATESTRUCT
{
  LPVOID lpCreateParams;  ///< the CCreateContext of frames and views, else what the creator passed
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  // Height comes before width and y before x, so an initialiser list written in the usual x, y,
  // cx, cy order would fill the wrong fields.
  int cy;
  int cx;
  int y;
  int x;
  // The WS_ constants are unsigned, so with a 32-bit LONG a style holding WS_POPUP (0x80000000) is
  // negative here. Test bits with & and don't compare by size.
  LONG style;
  LPCTSTR lpszName;
  LPCTSTR lpszClass;
  DWORD dwExStyle;
};
using LPCREATESTRUCT = CREATESTRUCT*;

// The size members are POINTs too: there x is a width and y a height. In Win32 a WM_GETMINMAXINFO
// handler gets a pointer to this in lParam and edits the limits in place.
struct MINMAXINFO
{
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

// In Win32 the caller sets length to the size of the struct first, showCmd takes an SW_ value, and
// rcNormalPosition is the restored rectangle even while the window is minimized or maximized.
struct WINDOWPLACEMENT
{
  UINT length;
  UINT flags;
  UINT showCmd;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  RECT rcNormalPosition;
};

/// Header of a WM_NOTIFY notification.
struct NMHDR
{
  // Larger notification structs begin with an NMHDR, so a handler can read code through this type
  // and then cast the same pointer to the specific one.
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};
using LPNMHDR = NMHDR*;

/// One accelerator: fVirt holds FVIRTKEY with FSHIFT, FCONTROL, FALT; key is a VK_ code
/// (or a character without FVIRTKEY); cmd is the command id sent.
struct ACCEL
{
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
// These are bits to combine: Ctrl+S is fVirt 0x09 (FVIRTKEY | FCONTROL) with key 'S'.
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

// ---- messages ----------------------------------------------------------------------------------
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_CONTEXTMENU = 0x007B;
// In Win32 this is the last message a window receives, later than WM_DESTROY, so per-window data
// must stay usable until it has been handled.
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
// Win32 sends the SYS variants for keys pressed while Alt is down, and for F10; a handler of
// WM_KEYDOWN alone misses those.
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
// Listed out of numerical order. MFC uses this single message for the colours of all control
// kinds, where Win32 has one message per kind.
constexpr UINT WM_CTLCOLOR = 0x0019;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
// In Win32 this takes the place of the second button-down, so a double click arrives as down, up,
// double click, up.
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
// Unlike the other mouse messages here, in Win32 its lParam holds screen coordinates, not client
// ones.
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_SIZING = 0x0214;
constexpr UINT WM_MDIACTIVATE = 0x0222;
constexpr UINT WM_DROPFILES = 0x0233;
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr UINT WM_DDE_FIRST = 0x03E0;
constexpr UINT WM_DDE_ACK = WM_DDE_FIRST + 4;
constexpr UINT WM_DDE_EXECUTE = WM_DDE_FIRST + 8;
// Win32 leaves 0x0400 to 0x7FFF to the window class and 0x8000 to 0xBFFF to the application;
// registered messages follow from 0xC000, so private numbers must stay below that.
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;
/// Framework-private: the frame's idle-time update of its bars (wParam: disable commands
/// without a handler).
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
/// Framework-private: a frame's views get their first update (OnInitialUpdate).
constexpr UINT WM_INITIALUPDATE = 0x0364;
/// First number RegisterWindowMessage hands out.
constexpr UINT WM_REGISTERED_FIRST = 0xC000;

// WM_SIZE kinds
constexpr UINT SIZE_RESTORED = 0;
constexpr UINT SIZE_MINIMIZED = 1;
constexpr UINT SIZE_MAXIMIZED = 2;

// mouse key flags (wParam of mouse messages). The diagram library defines the mouse flags and
// keys it uses as macros of the same values; whichever header comes first defines them.
#ifndef MK_LBUTTON
constexpr UINT MK_LBUTTON = 0x0001;
#endif
#ifndef MK_RBUTTON
// Without the guard an earlier macro would expand inside the declaration, leaving a number where
// the name belongs, and it would not compile. The guard sees macros only, not a constant declared
// earlier.
constexpr UINT MK_RBUTTON = 0x0002;
#endif
#ifndef MK_SHIFT
constexpr UINT MK_SHIFT = 0x0004;
#endif
#ifndef MK_CONTROL
constexpr UINT MK_CONTROL = 0x0008;
#endif
constexpr UINT MK_MBUTTON = 0x0010;

// hit test result that WM_SETCURSOR reports for the client area
constexpr UINT HTCLIENT = 1;

// scroll bar codes (WM_HSCROLL, WM_VSCROLL)
constexpr UINT SB_LINEUP = 0;
// The left/right names repeat the up/down values; WM_HSCROLL or WM_VSCROLL tells the axis.
constexpr UINT SB_LINELEFT = 0;
constexpr UINT SB_LINEDOWN = 1;
constexpr UINT SB_LINERIGHT = 1;
constexpr UINT SB_PAGEUP = 2;
constexpr UINT SB_PAGELEFT = 2;
constexpr UINT SB_PAGEDOWN = 3;
constexpr UINT SB_PAGERIGHT = 3;
constexpr UINT SB_THUMBPOSITION = 4;
// Sent repeatedly while the thumb is dragged, whereas SB_THUMBPOSITION marks its release.
constexpr UINT SB_THUMBTRACK = 5;
constexpr UINT SB_TOP = 6;
constexpr UINT SB_LEFT = 6;
constexpr UINT SB_BOTTOM = 7;
constexpr UINT SB_RIGHT = 7;
constexpr UINT SB_ENDSCROLL = 8;
// These are not flags: SB_HORZ | SB_VERT is 1, the same as SB_VERT, so both bars need SB_BOTH.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_BOTH = 3;

// virtual keys
constexpr UINT VK_LBUTTON = 0x01;
constexpr UINT VK_RBUTTON = 0x02;
constexpr UINT VK_MBUTTON = 0x04;
#ifndef VK_BACK
constexpr UINT VK_BACK = 0x08;
#endif
constexpr UINT VK_TAB = 0x09;
#ifndef VK_RETURN
constexpr UINT VK_RETURN = 0x0D;
#endif
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
// VK_MENU is the Alt key.
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_PAUSE = 0x13;
constexpr UINT VK_CAPITAL = 0x14;
#ifndef VK_ESCAPE
constexpr UINT VK_ESCAPE = 0x1B;
#endif
constexpr UINT VK_SPACE = 0x20;
// VK_PRIOR and VK_NEXT are Page Up and Page Down.
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
#ifndef VK_LEFT
constexpr UINT VK_LEFT = 0x25;
#endif
#ifndef VK_UP
constexpr UINT VK_UP = 0x26;
#endif
#ifndef VK_RIGHT
constexpr UINT VK_RIGHT = 0x27;
#endif
#ifndef VK_DOWN
constexpr UINT VK_DOWN = 0x28;
#endif
constexpr UINT VK_INSERT = 0x2D;
#ifndef VK_DELETE
constexpr UINT VK_DELETE = 0x2E;
#endif
// The other keypad digits follow in order, so digit n is VK_NUMPAD0 + n, up to 0x69 for 9.
constexpr UINT VK_NUMPAD0 = 0x60;
constexpr UINT VK_MULTIPLY = 0x6A;
constexpr UINT VK_ADD = 0x6B;
constexpr UINT VK_SUBTRACT = 0x6D;
constexpr UINT VK_DECIMAL = 0x6E;
constexpr UINT VK_DIVIDE = 0x6F;
constexpr UINT VK_F1 = 0x70;
constexpr UINT VK_F2 = 0x71;
constexpr UINT VK_F3 = 0x72;
constexpr UINT VK_F4 = 0x73;
constexpr UINT VK_F5 = 0x74;
constexpr UINT VK_F6 = 0x75;
constexpr UINT VK_F7 = 0x76;
constexpr UINT VK_F8 = 0x77;
constexpr UINT VK_F9 = 0x78;
constexpr UINT VK_F10 = 0x79;
constexpr UINT VK_F11 = 0x7A;
constexpr UINT VK_F12 = 0x7B;
constexpr UINT VK_OEM_PLUS = 0xBB;
constexpr UINT VK_OEM_MINUS = 0xBD;

// ShowWindow commands
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;

// SetWindowPos flags
constexpr UINT SWP_NOSIZE = 0x0001;
// The NO flags each switch a part off, so flags of 0 move, size and reorder the window. To resize
// only, pass SWP_NOMOVE | SWP_NOZORDER, 0x0006.
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

// RedrawWindow flags
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ALLCHILDREN = 0x0080;

// window styles
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
// This is WS_BORDER and WS_DLGFRAME together (0x00800000 | 0x00400000). A window with only a
// border gives a nonzero style & WS_CAPTION, so compare the result with WS_CAPTION itself.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
// WS_GROUP and WS_TABSTOP share their bits with WS_MINIMIZEBOX and WS_MAXIMIZEBOX. They apply to
// controls in a dialog, the box styles to framed windows, so check the kind of window before
// reading them.
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
  WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;

// frame styles
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
constexpr DWORD FWS_PREFIXTITLE = 0x00004000;
constexpr DWORD FWS_SNAPTOBARS = 0x00002000;

// control bar styles and docking sides
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
// Mask of the four sides, 0x1000 to 0x8000; style & CBRS_ALIGN_ANY leaves just the docking side.
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_FLOAT_MULTI = 0x0040;
constexpr DWORD CBRS_FLOATING = 0x0001;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0400;
// Each docked style puts its border on the edge facing the frame's middle: a top bar gets a bottom
// border, 0x2000 | 0x0800 = 0x2800.
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;

// message box kinds and results
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
// Button sets are numbers, not bits: MB_YESNOCANCEL (3) equals MB_OKCANCEL | MB_ABORTRETRYIGNORE.
// Mask first, then compare: 0x0124 gives 4 (MB_YESNO) here, 0x20 (MB_ICONQUESTION) under
// MB_ICONMASK, and the remaining 0x0100 is MB_DEFBUTTON2.
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDCLOSE = 8;
constexpr int IDHELP = 9;

// framework command ids
constexpr UINT ID_FILE_NEW = 0xE100;             // 57600
constexpr UINT ID_FILE_OPEN = 0xE101;            // 57601
constexpr UINT ID_FILE_CLOSE = 0xE102;           // 57602
constexpr UINT ID_FILE_SAVE = 0xE103;            // 57603
constexpr UINT ID_FILE_SAVE_AS = 0xE104;         // 57604
constexpr UINT ID_FILE_PAGE_SETUP = 0xE105;      // 57605
constexpr UINT ID_FILE_PRINT_SETUP = 0xE106;     // 57606
constexpr UINT ID_FILE_PRINT = 0xE107;           // 57607
constexpr UINT ID_FILE_PRINT_DIRECT = 0xE108;    // 57608
constexpr UINT ID_FILE_PRINT_PREVIEW = 0xE109;   // 57609
constexpr UINT ID_FILE_MRU_FILE1 = 0xE110;       // 57616
// Recent files take a closed range of 16 ids, so the list index is id - ID_FILE_MRU_FILE1, from 0
// to 15.
constexpr UINT ID_FILE_MRU_FILE16 = 0xE11F;
constexpr UINT ID_EDIT_CLEAR = 0xE120;
constexpr UINT ID_EDIT_COPY = 0xE122;
constexpr UINT ID_EDIT_CUT = 0xE123;
constexpr UINT ID_EDIT_PASTE = 0xE125;
constexpr UINT ID_EDIT_SELECT_ALL = 0xE12A;
constexpr UINT ID_EDIT_UNDO = 0xE12B;
constexpr UINT ID_EDIT_REDO = 0xE12C;
constexpr UINT ID_WINDOW_NEW = 0xE130;
constexpr UINT ID_WINDOW_CASCADE = 0xE132;
constexpr UINT ID_WINDOW_TILE_HORZ = 0xE133;
constexpr UINT ID_APP_ABOUT = 0xE140;            // 57664
constexpr UINT ID_APP_EXIT = 0xE141;             // 57665
constexpr UINT ID_HELP_INDEX = 0xE142;
constexpr UINT ID_HELP = 0xE146;
constexpr UINT ID_NEXT_PANE = 0xE150;
constexpr UINT ID_PREV_PANE = 0xE151;
constexpr UINT ID_VIEW_TOOLBAR = 0xE800;
constexpr UINT ID_VIEW_STATUS_BAR = 0xE801;
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;      // the view inside a frame
// Equal to ID_VIEW_STATUS_BAR, as AFX_IDW_TOOLBAR is to ID_VIEW_TOOLBAR. MFC frames find the bar
// to show or hide by the command's own id, so each pair must change together.
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;      // 59393
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;

// control notifications carried by WM_COMMAND
constexpr UINT BN_CLICKED = 0;
// In Win32 the code travels in the high word of wParam and the control id in the low word:
// EN_CHANGE from control 100 is 0x03000064. Codes repeat between control kinds, such as 1 for both
// LBN_SELCHANGE and CBN_SELCHANGE.
constexpr UINT BN_DOUBLECLICKED = 5;
constexpr UINT EN_SETFOCUS = 0x0100;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT EN_UPDATE = 0x0400;
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_DBLCLK = 2;
constexpr UINT CBN_EDITCHANGE = 5;
constexpr UINT CBN_SELENDOK = 9;

/// Registered message numbers for a name; the same name gives the same number for the
/// whole process, from WM_REGISTERED_FIRST up. An empty or null name gives 0.
UINT RegisterWindowMessage(LPCTSTR lpszName);
// Forwards to the same registry, so both spellings give one number for a name.
inline UINT RegisterWindowMessageA(LPCTSTR lpszName) { return RegisterWindowMessage(lpszName); }
