// The command ids the framework itself gives: the standard commands every program of this
// framework shares (File, Edit, Window and the bars), the workbook's and the diagram toolkit's.
// The program's own command and menu ids are in resources/resource_ids.h; scripts/check_ids.pl
// keeps both headers the only places these numbers are written.
#pragma once

#include "platform/wintypes.h"

// File.
constexpr UINT ID_FILE_PAGE_SETUP = 57605;
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
// The recent-file list's entries: the program keeps six.
constexpr UINT ID_FILE_MRU_FILE1 = 57616;
constexpr UINT ID_FILE_MRU_FILE2 = 57617;
constexpr UINT ID_FILE_MRU_FILE3 = 57618;
constexpr UINT ID_FILE_MRU_FILE4 = 57619;
constexpr UINT ID_FILE_MRU_FILE5 = 57620;
constexpr UINT ID_FILE_MRU_FILE6 = 57621;

// Edit.
constexpr UINT ID_EDIT_CLEAR = 57632;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_SELECT_ALL = 57642;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;
// The container's insert-object command.
constexpr UINT ID_OLE_INSERT_NEW = 57856;

// Window.
constexpr UINT ID_WINDOW_NEW = 57648;
constexpr UINT ID_WINDOW_ARRANGE = 57649;
constexpr UINT ID_WINDOW_CASCADE = 57650;
constexpr UINT ID_WINDOW_TILE_HORZ = 57651;
constexpr UINT ID_NEXT_PANE = 57680;
constexpr UINT ID_PREV_PANE = 57681;
// The workbook-mode toggle of the Window menu.
constexpr UINT ID_WINDOW_WORKBOOKMODE = 32772;

constexpr UINT ID_APP_EXIT = 57665;

// The bars: the View menu's toggles and the docking bars' context menu.
constexpr UINT ID_VIEW_TOOLBAR = 59392;
constexpr UINT ID_VIEW_STATUS_BAR = 59393;
constexpr UINT ID_CONTROLBAR_ALLOWDOCKING = 43040;
constexpr UINT ID_CONTROLBAR_HIDE = 43041;

// The diagram views' zoom dialog.
constexpr UINT ID_VIEW_ZOOM_CUSTOM = 53299;

// The diagram views' drawing commands: order, grouping, alignment, turning, the grid and the
// palette (the Arrange menu of every diagram).
constexpr UINT ID_DIAGRAM_ALIGN_TO_GRID = 53249;
constexpr UINT ID_DIAGRAM_BRING_TO_FRONT = 53250;
constexpr UINT ID_DIAGRAM_SEND_TO_BACK = 53251;
constexpr UINT ID_DIAGRAM_SNAP_TO_GRID = 53252;
constexpr UINT ID_DIAGRAM_GRID_VISIBLE = 53253;
constexpr UINT ID_DIAGRAM_SHOW_PAGE_BOUNDS = 53254;
constexpr UINT ID_DIAGRAM_GROUP = 53255;
constexpr UINT ID_DIAGRAM_UNGROUP = 53257;
constexpr UINT ID_DIAGRAM_ALIGN_CENTRES = 53258;
constexpr UINT ID_DIAGRAM_ALIGN_CENTRES_VERTICALLY = 53259;
constexpr UINT ID_DIAGRAM_ALIGN_CENTRES_HORIZONTALLY = 53260;
constexpr UINT ID_DIAGRAM_ALIGN_TOPS = 53261;
constexpr UINT ID_DIAGRAM_ALIGN_BOTTOMS = 53262;
constexpr UINT ID_DIAGRAM_ALIGN_LEFT_SIDES = 53263;
constexpr UINT ID_DIAGRAM_ALIGN_RIGHT_SIDES = 53264;
constexpr UINT ID_DIAGRAM_PLACE_LEFT_OF = 53265;
constexpr UINT ID_DIAGRAM_PLACE_RIGHT_OF = 53266;
constexpr UINT ID_DIAGRAM_PLACE_ABOVE = 53267;
constexpr UINT ID_DIAGRAM_PLACE_BELOW = 53268;
constexpr UINT ID_DIAGRAM_ROTATE_LEFT = 53269;
constexpr UINT ID_DIAGRAM_FLIP_VERTICALLY = 53270;
constexpr UINT ID_DIAGRAM_FLIP_HORIZONTALLY = 53271;
constexpr UINT ID_DIAGRAM_ROTATE_RIGHT = 53272;
constexpr UINT ID_DIAGRAM_PALETTE = 53273;
constexpr UINT ID_DIAGRAM_INSERT_BITMAP = 53298;
// The fill of the selection: solid, none, or one of four hatches.
constexpr UINT ID_DIAGRAM_BRUSH_SOLID = 53274;
constexpr UINT ID_DIAGRAM_BRUSH_NONE = 53275;
constexpr UINT ID_DIAGRAM_BRUSH_HORIZONTAL = 53276;
constexpr UINT ID_DIAGRAM_BRUSH_VERTICAL = 53277;
constexpr UINT ID_DIAGRAM_BRUSH_FDIAGONAL = 53278;
constexpr UINT ID_DIAGRAM_BRUSH_BDIAGONAL = 53279;
constexpr UINT ID_DIAGRAM_BRUSH_CROSS = 53281;
constexpr UINT ID_DIAGRAM_BRUSH_DIAGCROSS = 53282;
constexpr UINT ID_DIAGRAM_BRUSH_UNSET = 53283;   // no brush of its own
// The outline of the selection: solid of widths 1 to 4, none, four dash patterns, or unset.
constexpr UINT ID_DIAGRAM_PEN_SOLID_1 = 53284;
constexpr UINT ID_DIAGRAM_PEN_SOLID_2 = 53286;
constexpr UINT ID_DIAGRAM_PEN_SOLID_3 = 53287;
constexpr UINT ID_DIAGRAM_PEN_SOLID_4 = 53288;
constexpr UINT ID_DIAGRAM_PEN_NONE = 53289;
constexpr UINT ID_DIAGRAM_PEN_DASH = 53290;
constexpr UINT ID_DIAGRAM_PEN_DOT = 53291;
constexpr UINT ID_DIAGRAM_PEN_DASHDOT = 53292;
constexpr UINT ID_DIAGRAM_PEN_DASHDOTDOT = 53293;
constexpr UINT ID_DIAGRAM_PEN_UNSET = 53294;   // no pen of its own
// A symbol document's container flag.
constexpr UINT ID_DIAGRAM_TOGGLE_CONTAINER = 53285;
// The colours and font of the selection, each from its dialog.
constexpr UINT ID_DIAGRAM_FOREGROUND_COLOR = 53295;
constexpr UINT ID_DIAGRAM_FILL_COLOR = 53296;
constexpr UINT ID_DIAGRAM_BACKGROUND_COLOR = 53297;
constexpr UINT ID_DIAGRAM_FONT = 53280;
// The arrow heads of the selected lines: none, at the end, at the start, at both.
constexpr UINT ID_DIAGRAM_ARROWS_NONE = 53300;
constexpr UINT ID_DIAGRAM_ARROW_END = 53301;
constexpr UINT ID_DIAGRAM_ARROW_START = 53302;
constexpr UINT ID_DIAGRAM_ARROWS_BOTH = 53303;
// The palette tiles' commands: one each from the first, below the limit.
constexpr UINT ID_DIAGRAM_PALETTE_FIRST = 57087;
constexpr UINT ID_DIAGRAM_PALETTE_LIMIT = 57343;
