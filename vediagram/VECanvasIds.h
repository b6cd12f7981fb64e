#pragma once
// VECanvasIds.h: the canvas's numbers in one place: library command ids, drawing action codes,
// drawing types, cursor ids, handle kinds, observer hints and the zoom range.
//
// Command ids are those the user interface carries (ribbon, menus, drawing toolbar); a
// program's own ids stay in its resource header. Action codes, cursors and shape types that a
// program writes into the canvas (its hot-spot and pin tools) are listed so that a tool of the
// library never takes the same number for another meaning.

// ---- library commands handled by the canvas (CVEPCanvasCore::DoCommand) ----------------------
inline constexpr unsigned ID_VEP_TOOL_SELECT = 41057;     ///< back to select mode
inline constexpr unsigned ID_VEP_DRAW_LINE = 41082;       ///< straight line (two points)
inline constexpr unsigned ID_VEP_DRAW_POLYLINE = 41083;   ///< open line of several points
inline constexpr unsigned ID_VEP_DRAW_RECT = 41084;       ///< rectangle
inline constexpr unsigned ID_VEP_DRAW_ELLIPSE = 41085;    ///< ellipse
inline constexpr unsigned ID_VEP_DRAW_POLYGON = 41086;    ///< closed polygon
inline constexpr unsigned ID_VEP_DRAW_TEXT = 41121;       ///< static text box
inline constexpr unsigned ID_VEP_DRAW_LINK = 41155;       ///< connection line between ports

inline constexpr unsigned ID_VEP_GRID = 41011;            ///< grid lines on or off
inline constexpr unsigned ID_VEP_SNAP_GRID = 41141;       ///< snap to grid on or off
inline constexpr unsigned ID_VEP_ZOOM_100 = 41127;
inline constexpr unsigned ID_VEP_ZOOM_OUT = 41132;
inline constexpr unsigned ID_VEP_ZOOM_IN = 41133;
inline constexpr unsigned ID_VEP_ZOOM_SELECTION = 41147;
inline constexpr unsigned ID_VEP_ZOOM_FIT = 41148;        ///< the whole page in the window

inline constexpr unsigned ID_VEP_BRING_TO_FRONT = 41024;
inline constexpr unsigned ID_VEP_SEND_TO_BACK = 41025;
inline constexpr unsigned ID_VEP_BRING_FORWARD = 41026;
inline constexpr unsigned ID_VEP_SEND_BACKWARD = 41027;
inline constexpr unsigned ID_VEP_MOVE_LEFT = 41089;
inline constexpr unsigned ID_VEP_MOVE_RIGHT = 41090;
inline constexpr unsigned ID_VEP_MOVE_UP = 41091;
inline constexpr unsigned ID_VEP_MOVE_DOWN = 41092;

inline constexpr unsigned ID_VEP_EDIT_DELETE = 57632;
inline constexpr unsigned ID_VEP_EDIT_SELECT_ALL = 57642;
inline constexpr unsigned ID_VEP_EDIT_UNDO = 57643;
inline constexpr unsigned ID_VEP_EDIT_REDO = 57644;

// ---- drawing action codes (the mouse gesture of the armed tool) ------------------------------
inline constexpr int VEP_ACTION_NONE = 0;           ///< select mode
inline constexpr int VEP_ACTION_DRAW_ELLIPSE = 18;  ///< drag a box; the shape type decides the class
inline constexpr int VEP_ACTION_DRAW_LINE = 20;     ///< drag from the start to the end point
inline constexpr int VEP_ACTION_DRAW_BOX = 23;      ///< drag a box; the shape type decides the class
inline constexpr int VEP_ACTION_DRAW_TEXT = 25;     ///< drag a text box (a click gives the default box)
inline constexpr int VEP_ACTION_DRAW_PORT = 46;     ///< click: the model adds a port at the point
inline constexpr int VEP_ACTION_EDIT_POINTS = 47;   ///< the point-editing state
inline constexpr int VEP_ACTION_DRAW_POLYLINE = 94; ///< click points, double-click ends (open)
inline constexpr int VEP_ACTION_DRAW_LINK = 95;     ///< drag from one port to another
inline constexpr int VEP_ACTION_DRAW_POLYGON = 97;  ///< click points, double-click ends (closed)
inline constexpr int VEP_ACTION_DRAW_POINT = 144;   ///< click: a shape of the type at the point

// ---- drawing types (the second level of the tool state) ---------------------------------------
inline constexpr int VEP_DRAWTYPE_NONE = 0;
inline constexpr int VEP_DRAWTYPE_CUSTOM = 34;      ///< custom drawing by custom shape id
inline constexpr int VEP_CUSTOM_PORT_AT = 103;      ///< custom id: a port at a relative point of a shape

// ---- cursors (the window layer maps the ids to its cursors) ---------------------------------
inline constexpr int VEP_CURSOR_ARROW = 0;          ///< the system arrow (select mode)
inline constexpr int VEP_CURSOR_DRAW = 28200;       ///< cross hair of the box and line tools
inline constexpr int VEP_CURSOR_TEXT = 28201;
inline constexpr int VEP_CURSOR_LINK = 28202;
inline constexpr int VEP_CURSOR_POLY = 28203;
inline constexpr int VEP_CURSOR_MOVE = 28204;       ///< over a selected shape's body
inline constexpr int VEP_CURSOR_SIZE_NWSE = 28205;  ///< over a corner handle top-left or bottom-right
inline constexpr int VEP_CURSOR_SIZE_NESW = 28206;
inline constexpr int VEP_CURSOR_SIZE_WE = 28207;
inline constexpr int VEP_CURSOR_SIZE_NS = 28208;

// ---- handle kinds -----------------------------------------------------------------------------
/// The normal handles of a rectangle, clockwise from the top-left corner.
inline constexpr int VEP_HANDLE_TOPLEFT = 1;
inline constexpr int VEP_HANDLE_TOP = 2;
inline constexpr int VEP_HANDLE_TOPRIGHT = 3;
inline constexpr int VEP_HANDLE_RIGHT = 4;
inline constexpr int VEP_HANDLE_BOTTOMRIGHT = 5;
inline constexpr int VEP_HANDLE_BOTTOM = 6;
inline constexpr int VEP_HANDLE_BOTTOMLEFT = 7;
inline constexpr int VEP_HANDLE_LEFT = 8;

// ---- observer hints (CVEDataModel::NotifyObserver) --------------------------------------------
inline constexpr long VEP_HINT_PROXY_CHANGED = 1000; ///< the visual proxy changed: repaint all
inline constexpr long VEP_HINT_RUN_ENDED = 1004;     ///< run mode has ended

// ---- zoom ---------------------------------------------------------------------------------------
inline constexpr int VEP_ZOOM_MIN = 5;     ///< percent
inline constexpr int VEP_ZOOM_MAX = 1000;  ///< percent
/// lParam of VEP_WM_VIEW_UPDATE after a zoom change: mark the pan window and sync its slider.
inline constexpr long VEP_VIEW_UPDATE_ZOOM = 200;
/// lParam of VEP_WM_VIEW_UPDATE: mark the pan window for repaint.
inline constexpr long VEP_VIEW_UPDATE_MARK = 100;

// ---- additional handle types the library knows --------------------------------------------
inline constexpr unsigned VEP_ADDI_KEY_SETTING = 31056;   ///< identifier values of the selection
inline constexpr unsigned VEP_ADDI_EVENT_SETTING = 31057; ///< event settings (added by the editor's view)

// ---- mouse flags and virtual keys as the window layer passes them (Win32 values) -------------
#ifndef MK_LBUTTON
#define MK_LBUTTON 0x0001
#endif
#ifndef MK_RBUTTON
#define MK_RBUTTON 0x0002
#endif
#ifndef MK_SHIFT
#define MK_SHIFT 0x0004
#endif
#ifndef MK_CONTROL
#define MK_CONTROL 0x0008
#endif
#ifndef VK_BACK
#define VK_BACK 0x08
#endif
#ifndef VK_RETURN
#define VK_RETURN 0x0D
#endif
#ifndef VK_ESCAPE
#define VK_ESCAPE 0x1B
#endif
#ifndef VK_LEFT
#define VK_LEFT 0x25
#endif
#ifndef VK_UP
#define VK_UP 0x26
#endif
#ifndef VK_RIGHT
#define VK_RIGHT 0x27
#endif
#ifndef VK_DOWN
#define VK_DOWN 0x28
#endif
#ifndef VK_DELETE
#define VK_DELETE 0x2E
#endif
