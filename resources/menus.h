// The program's menus, tool bars, accelerators and icons in our own form (C++ tables).
#pragma once

#include "platform/wintypes.h"

namespace resources {

// Registers menus 128 (no document open), 129 (project document, also shown while a basis
// tree window is active: 7001, 353, 7002-7004), 130, 137 and 139 (block flow, process flow and
// plot plan diagrams), the basis trees' context menus (resources/basis_commands.h), accelerator
// table 128, tool bar 232 and the icons with the platform.
void RegisterProgramMenus();
void RegisterProgramToolBars();
void RegisterProgramIcons();

constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDR_PROJECT_MENU = 129;
constexpr UINT IDR_BLOCK_DIAGRAM = 130;
constexpr UINT IDR_PROCESS_FLOW_DIAGRAM = 137;
constexpr UINT IDR_PLOT_PLAN = 139;
constexpr UINT IDR_MAIN_TOOLBAR = 232;
constexpr UINT IDI_PROCESS_TAB = 201;
constexpr UINT IDI_PROJECT_TAB = 202;
constexpr UINT IDI_BASIS_TAB = 203;

} // namespace resources
