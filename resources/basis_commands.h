// The command ids of the basis trees' context menus (menus 258, 267, 273, 282 and 354) and the
// menus' resource ids.
#pragma once

#include "platform/wintypes.h"

namespace resources {

constexpr UINT IDR_CONTRACTORS_MENU = 258;
constexpr UINT IDR_POWER_DISTRIBUTION_MENU = 267;
constexpr UINT IDR_PROCESS_CONTROL_MENU = 273;
constexpr UINT IDR_CONTRACTS_SCOPE_MENU = 282;
constexpr UINT IDR_PANEL_BOARD_MENU = 354;

// Contractors and workforces.
constexpr UINT ID_ADD_CONTRACTOR = 32974;
constexpr UINT ID_LINK_CONSTRUCTION_WORKFORCE = 32976;
constexpr UINT ID_LINK_ENGINEERING_WORKFORCE = 32977;
constexpr UINT ID_CONTRACTOR_DELETE = 32978;
constexpr UINT ID_CONTRACTOR_UNLINK = 32979;
constexpr UINT ID_CONTRACTOR_EDIT = 32980;
// Power distribution.
constexpr UINT ID_ADD_TRANSMISSION_LINE = 32989;
constexpr UINT ID_ADD_MAIN_SUBSTATION = 32990;
constexpr UINT ID_ADD_UNIT_SUBSTATION = 32991;
constexpr UINT ID_PD_LINK_AREA = 32992;
constexpr UINT ID_PD_LINK_CONTROL_SYSTEM = 32993;
constexpr UINT ID_PD_EDIT = 32994;
constexpr UINT ID_PD_DELETE = 32995;
constexpr UINT ID_PD_UNLINK = 32996;
// Process control.
constexpr UINT ID_ADD_OPERATOR_CENTER = 32997;
constexpr UINT ID_ADD_CONTROL_CENTER = 32998;
constexpr UINT ID_ADD_PLC_CENTER = 32999;
constexpr UINT ID_ADD_SPC_CENTER = 33000;
constexpr UINT ID_PC_LINK_AREA = 33001;
constexpr UINT ID_PC_EDIT = 33002;
constexpr UINT ID_PC_DELETE = 33003;
constexpr UINT ID_PC_UNLINK = 33004;
// Contracts scope.
constexpr UINT ID_ADD_CONSET = 33005;
constexpr UINT ID_CONSET_LINK_AREA = 33006;
constexpr UINT ID_CONSET_LINK_POWER_DISTRIBUTION = 33007;
constexpr UINT ID_CONSET_LINK_PROCESS_CONTROL = 33008;
constexpr UINT ID_CONSET_DELETE = 33009;
constexpr UINT ID_CONSET_EDIT = 33010;
constexpr UINT ID_CONSET_UNLINK = 33011;
// Lighting panel boards.
constexpr UINT ID_ADD_LIGHTING_PANEL_BOARD = 33022;
constexpr UINT ID_PB_LINK_AREA = 33023;
constexpr UINT ID_PB_EDIT = 33024;
constexpr UINT ID_PB_DELETE = 33025;
constexpr UINT ID_PB_UNLINK = 33026;

// The three runs of ids the commands take; the ids between them belong to the main frame's
// commands (Error Messages, Documentation ...), which a basis tree must leave to the frame.
constexpr UINT ID_FIRST_CONTRACTOR_COMMAND = ID_ADD_CONTRACTOR;
constexpr UINT ID_LAST_CONTRACTOR_COMMAND = ID_CONTRACTOR_EDIT;
constexpr UINT ID_FIRST_SYSTEMS_COMMAND = ID_ADD_TRANSMISSION_LINE;
constexpr UINT ID_LAST_SYSTEMS_COMMAND = ID_CONSET_UNLINK;
constexpr UINT ID_FIRST_PANEL_BOARD_COMMAND = ID_ADD_LIGHTING_PANEL_BOARD;
constexpr UINT ID_LAST_PANEL_BOARD_COMMAND = ID_PB_UNLINK;

} // namespace resources
