// The two drag formats as text: the internal payload items of the project travel in (view name,
// project name, main window handle, item ids) and the equipment payload of the palette (an item
// code between two "@#" markers). A payload may come from another process, so the readers bound
// every size and number they take and refuse what does not fit.
#pragma once

#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dragpayload {

inline constexpr const char* kInternalFormat = "ZOV Internal Item drag";
inline constexpr const char* kEquipmentFormat = "ZOV Equipment Item drag";
inline constexpr const char* kTreeView = "ZOV Tree View";
inline constexpr const char* kComponentListView = "ZOV Component List View";

inline constexpr std::size_t kMaxInternalBytes = std::size_t(16) << 20;
inline constexpr std::size_t kMaxEquipmentBytes = std::size_t(64) << 10;
inline constexpr std::size_t kMaxItemCodeLength = 64;

// The payload text: "%s\n%s\n%ld\n\n" of view, project and window, then "\n%uld" per id.
std::string InternalText(const char* view, const char* project, long window, const std::vector<DWORD_PTR>& ids);
// The handle as the payload writes it in its third line.
long WindowNumber(HWND window);

// The source view of a payload of this project (compared without regard to case) and this main
// window; false for anything else, a payload of fewer than three lines, or one too big.
bool ReadSource(std::string_view block, const char* project, long window, CString& view);
// The source view and the nonzero ids of lines 6 on, each read up to its first non-digit; false
// as ReadSource, for fewer than six lines, or for an id that does not fit in 32 bits.
bool ReadIds(std::string_view block, const char* project, long window, CString& view, std::vector<DWORD_PTR>& ids);
// The item code between the first two "@#" markers, the first one not at the start; false for
// a block too big, no such code, a code too long or one holding control characters.
bool ReadEquipmentCode(std::string_view block, CString& code);

} // namespace dragpayload
