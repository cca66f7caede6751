// The main frame's messages besides menu commands: the registered names the spreadsheet
// documents send with payload records, the frame's fixed message numbers, and the requests other
// programs of this user may hand it over local sockets. Registered messages carry addresses, so
// they are only ever taken from this process; the sockets accept only the kinds listed here.
#pragma once

#include "platform/wintypes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace frame_messages {

// Fixed message numbers of the frame.
constexpr UINT kOpenRequest = 0x0400 + 1;   // a handed-over command line, posted by the frame itself
constexpr UINT kViewRequest = 1227;         // lParam 17-21
constexpr UINT kEditComponentRequest = 1229;
constexpr UINT kSpreadsheetRequest = 1230;
constexpr UINT kNoOpRequest = 1232;
constexpr UINT kVisualiserRequest = 1235;
constexpr UINT kDocumentCleared = 1277;
constexpr UINT kTimedBackupTick = 20001;
constexpr UINT kTimedBackup = 20002;

// The endpoints other programs reach: the frame's is named after its window class, the other
// is the hidden window's class.
constexpr const char* kHelperEndpoint = "ZOV9012";
// What each endpoint accepts from another program (WM_COPYDATA carries a command line).
const std::set<std::uint32_t>& FrameRequestKinds();
const std::set<std::uint32_t>& HelperRequestKinds();

// The registered names in the order the frame compares them.
enum class Registered
{
    OpenStm, PostprocessStm, OpenSsm, PostprocessSsm, EvaluateSsm, CloseStm, SizingSsm, OpenSmm,
    EditItemSmm, AddItemSmm, DeleteItemsSmm, CopyItemsSmm, PasteItemsSmm, CutItemsSmm, PostprocessSmm,
};
constexpr std::size_t kRegisteredCount = 15;
std::span<const char* const> RegisteredNames();

// ---- Payload records (fixed offsets; texts are zero-terminated within their width) ----
// Open STM, SSM and SMM documents: the callback runs with the context when the context is set.
struct CallbackRecord
{
    void (*callback)(void* context, int argument);
    void* context;
    std::int32_t argument;
};
struct ThreeTexts   // postprocess, evaluate, sizing and edit-item messages
{
    char text[3][512];
};
struct AddItemTexts
{
    char first[512];
    char second[512];
    char third[128];
    char fourth[128];
    char fifth[128];
    char sixth[512];
};
struct ItemsTexts   // delete, copy and cut items
{
    char text[3][4096];
    std::int32_t number;
};
struct PasteTexts
{
    char text[2][512];
    std::int32_t number;
};
struct PointerAndNumber
{
    void* pointer;
    std::int32_t number;
};

// A fixed-width field's text: up to its first zero byte, never past its width.
std::string FieldText(const char* field, std::size_t width);

// What a message asks the controller to do: the operation and its decoded arguments.
struct MessageCall
{
    std::string operation;
    std::vector<std::string> texts;
    std::int64_t number = 0;
    const void* pointer = nullptr;
};

// The call a registered message's payload stands for; nothing for a null payload (and for the
// open-document messages, whose callbacks run here, when the context is null). The callback of
// an open-document message is run by this decoding.
std::optional<MessageCall> RunRegistered(Registered which, LPARAM payload);

} // namespace frame_messages
