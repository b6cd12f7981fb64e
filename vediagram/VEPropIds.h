#pragma once
// VEPropIds.h: the numbers of the shape properties; stored shapes carry them, so they never change.
//
// Ids the programs add as custom properties of their own shapes are listed here too, so
// that one id never means two things. Ids without a name are written as numbers by the
// classes that own them.

// Identity and behaviour
inline constexpr int P_ID_PIPE_OPEN_ENDS = 922;  ///< bool; the pipe's inner line runs to the ends
inline constexpr int P_ID_NAME = 1000;            ///< string
inline constexpr int P_ID_ID1 = 1002;             ///< string; key id 1
inline constexpr int P_ID_ID2 = 1003;             ///< string; key id 2
inline constexpr int P_ID_ID3 = 1004;             ///< string; key id 3
inline constexpr int P_ID_HOTSPOT = 1005;         ///< bool
inline constexpr int P_ID_ALLOW_HIT_CHILD = 1006; ///< bool

// Value range
inline constexpr int P_ID_EXT_MINVALUE = 1105;  ///< double
inline constexpr int P_ID_EXT_MAXVALUE = 1106;  ///< double
inline constexpr int P_ID_EXT_NEEDFORDB = 1109; ///< BOOL

// Ports
inline constexpr int P_ID_PORTWIDTH = 1200;  ///< int
inline constexpr int P_ID_PORTHEIGHT = 1201; ///< int
inline constexpr int P_ID_PORTTYPE = 1202;   ///< int
inline constexpr int P_ID_PORTSIDE = 1203;   ///< int: 2 top, 3 right, 4 bottom, 5 left

// Protection and visibility
inline constexpr int P_ID_SELECTPROTECT = 1301;         ///< bool
inline constexpr int P_ID_ROTATEPROTECT = 1303;         ///< BOOL
inline constexpr int P_ID_ASPECTRATIO = 1307;           ///< BOOL
inline constexpr int P_ID_VISIBLE = 1309;               ///< bool; missing counts as visible
inline constexpr int P_ID_TABORDERPROTECT = 1311;       ///< BOOL
inline constexpr int P_ID_FONT_INT_ROTATE_ANGLE = 1318; ///< int, tenths of a degree
inline constexpr int P_ID_WITH_TWO_STATUS = 1353;       ///< bool

// Line ends
inline constexpr int P_ID_STARTARROW = 1400; ///< int
inline constexpr int P_ID_ENDARROW = 1401;   ///< int

// Text and font
inline constexpr int P_ID_TEXT_HORZ = 1501;      ///< uint or int: 0 left, 1 centre, 2 right
inline constexpr int P_ID_TEXT_VERT = 1502;      ///< uint or int: 0 top, 1 middle, 2 bottom
inline constexpr int P_ID_TEXT_MULTILINE = 1503; ///< BOOL
inline constexpr int P_ID_FONT_FACENAME = 1504;  ///< string
inline constexpr int P_ID_FONT_POINTSIZE = 1505; ///< int, points
inline constexpr int P_ID_FONT_COLOR = 1507;     ///< colour
inline constexpr int P_ID_FONT_WEIGHT = 1508;    ///< int, 0 to 1000
inline constexpr int P_ID_FONT_ITALIC = 1509;    ///< bool
inline constexpr int P_ID_FONT_UNDERLINE = 1510; ///< bool
inline constexpr int P_ID_FONT_STRIKEOUT = 1511; ///< bool

// Button and animation styles
inline constexpr int P_ID_CLICK_BUTTON_MODE = 1530;    ///< bool
inline constexpr int P_ID_CYCLE_ANIMATION_MODE = 1533; ///< bool

// Line and fill
inline constexpr int P_ID_PIPE_LINE_WIDTH = 1606;   ///< int
inline constexpr int P_ID_FLAT = 1700;              ///< bool; flat drawing instead of 3-D
inline constexpr int P_ID_LINE_WIDTH = 1701;        ///< int
inline constexpr int P_ID_LINE_COLOR = 1702;        ///< colour
inline constexpr int P_ID_PEN_STYLE = 1703;         ///< int
inline constexpr int P_ID_NULL_PEN = 1704;          ///< bool
inline constexpr int P_ID_SHADOW = 1711;            ///< bool
inline constexpr int P_ID_BK_COLOR = 1712;          ///< colour
inline constexpr int P_ID_PATTERNCOLOR = 1713;      ///< colour
inline constexpr int P_ID_TRANSPARENT = 1714;       ///< BOOL
inline constexpr int P_ID_BURSHTYPE = 1715;         ///< int; fill type
inline constexpr int P_ID_TRANSPARENTVALUE = 1717;  ///< int; opacity 0 to 255

// Events, states and animation
inline constexpr int P_ID_EVENT_TYPE = 1900;          ///< int
inline constexpr int P_ID_CURSOR_TYPE = 1901;         ///< int
inline constexpr int P_ID_EVENT_STRING = 1902;        ///< string
inline constexpr int P_ID_TOOPTIP = 1903;             ///< string; the tooltip
inline constexpr int P_ID_VALUE_CHANGE_SCRIPT = 1904; ///< string
inline constexpr int P_ID_GAUGE_AUTO_START = 1924;    ///< bool; the shape starts its own timer in run mode
inline constexpr int P_ID_STATE_VALUE = 1925;         ///< string
inline constexpr int P_ID_STATE_STRING = 1926;        ///< string

// Own shapes
inline constexpr int P_ID_IMAGE_INDEX = 2190;     ///< int
inline constexpr int P_ID_PIPE_FLOW_COLOR = 2722; ///< colour
