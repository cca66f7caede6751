// The record exchanged with the P&ID library document: the system and user halves of the
// libraries it shows, and whom to tell when the document closes.
#pragma once

#include <cstddef>
#include <cstdint>

// Called by the document with its file's path and a code: 0 when the document closes, 1 to show
// the given file's properties.
using PIDDOCUMENTCALLBACK = void (*)(const char* documentPath, int code);

inline constexpr std::size_t kPidTextSize = 260;   // zero-terminated texts
inline constexpr std::int32_t kPidSystemHalf = 1;
inline constexpr std::int32_t kPidUserHalf = 0;
inline constexpr std::int32_t kPidLibraryKind = 0;       // P&ID libraries
inline constexpr std::int32_t kVolumetricModelKind = 1;  // volumetric model libraries

#pragma pack(push, 4)
struct PIDTREEDOCDATA
{
    char systemTable[kPidTextSize];
    char systemFolder[kPidTextSize];
    char systemCrossReference[kPidTextSize];
    char systemTitle[kPidTextSize];
    std::int32_t systemHalf;
    char userTable[kPidTextSize];
    char userFolder[kPidTextSize];
    char userCrossReference[kPidTextSize];
    char userTitle[kPidTextSize];
    std::int32_t userHalf;
    PIDDOCUMENTCALLBACK callback;
    std::int32_t libraryKind;
};
#pragma pack(pop)

static_assert(sizeof(void*) == 8, "the record's callback field is 8 bytes wide");
static_assert(sizeof(PIDTREEDOCDATA) == 2100);
static_assert(offsetof(PIDTREEDOCDATA, systemTable) == 0);
static_assert(offsetof(PIDTREEDOCDATA, systemFolder) == 260);
static_assert(offsetof(PIDTREEDOCDATA, systemCrossReference) == 520);
static_assert(offsetof(PIDTREEDOCDATA, systemTitle) == 780);
static_assert(offsetof(PIDTREEDOCDATA, systemHalf) == 1040);
static_assert(offsetof(PIDTREEDOCDATA, userTable) == 1044);
static_assert(offsetof(PIDTREEDOCDATA, userFolder) == 1304);
static_assert(offsetof(PIDTREEDOCDATA, userCrossReference) == 1564);
static_assert(offsetof(PIDTREEDOCDATA, userTitle) == 1824);
static_assert(offsetof(PIDTREEDOCDATA, userHalf) == 2084);
static_assert(offsetof(PIDTREEDOCDATA, callback) == 2088);
static_assert(offsetof(PIDTREEDOCDATA, libraryKind) == 2096);

// Writes the record's texts and kind to the document file (never the callback: a code address
// means nothing to another process) and keeps the callback for that file in this process.
// Nonzero when written; 0 for a text without its terminator or holding a control byte, a kind
// other than 0 or 1, or a write that failed (the old file then stays).
int PIDTreeWritePIDDocument(const char* documentPath, const PIDTREEDOCDATA* record);
// Reads the document file into the record: the texts and kind from the file, the halves' fixed
// numbers, and the callback this process keeps for the file (none when it wrote no such file).
// Nonzero when read; 0 (record zeroed) for a missing, malformed or over-long file.
int PIDTreeReadPIDDocument(const char* documentPath, PIDTREEDOCDATA* record);

namespace piddoc {
// The reader of a document file's content, for the callers above and the fuzz target.
bool ParsePidDocument(const char* bytes, std::size_t size, PIDTREEDOCDATA* record);
} // namespace piddoc
