/*
 * Decodes the payload of a registered message into a MessageCall: an operation name with its
 * texts, number and pointer. RunRegistered picks the record layout from the message kind, reads
 * fixed-width texts through FieldText and packs the result with Call. The open-document kinds
 * differ, as their callback runs during decoding. The two request sets and the name list are
 * constant tables, built once and handed out by reference or span.
 */
#include "app/framemessages.h"

#include "platform/wnd.h"

#include <cstring>

namespace frame_messages {

// Payload addresses are cast straight to these records, so a shifted field would make the reads
// land on the wrong bytes; the build stops instead. Offset 8 for the context presumes 8-byte
// pointers.
static_assert(offsetof(CallbackRecord, context) == 8 && offsetof(CallbackRecord, argument) == 16);
// The offsets are running sums of the widths: 512 + 512 = 1024, then three steps of 128 give 1152,
// 1280 and 1408.
static_assert(offsetof(AddItemTexts, second) == 512 && offsetof(AddItemTexts, third) == 1024 &&
              offsetof(AddItemTexts, fourth) == 1152 && offsetof(AddItemTexts, fifth) == 1280 &&
              offsetof(AddItemTexts, sixth) == 1408);
static_assert(offsetof(ItemsTexts, number) == 12288);
static_assert(offsetof(PasteTexts, number) == 1024);
static_assert(offsetof(PointerAndNumber, number) == 8);

namespace {

// The close message's one text has no fixed width; it is read no further than this.
constexpr std::size_t kLongestCloseText = 4096;

// Count and width come from the array's type, so text[3][512] gives three strings. An empty field
// stays in the list as an empty string, which keeps the positions fixed.
template <std::size_t Count, std::size_t Width>
std::vector<std::string> Texts(const char (&fields)[Count][Width])
{
    std::vector<std::string> texts;
    for (const auto& field : fields)
        texts.push_back(FieldText(field, Width));
    return texts;
}

MessageCall Call(const char* operation, std::vector<std::string> texts = {}, std::int64_t number = 0,
                 const void* pointer = nullptr)
{
    return MessageCall{operation, std::move(texts), number, pointer};
}

// The default stands for EditItemSmm, so a further kind routed here needs its own case or it takes
// the edit-item name.
const char* ThreeTextOperation(Registered which)
{
    switch (which) {
    case Registered::PostprocessSsm: return "ZovShell::OnPostprocessSsmDocument";
    case Registered::EvaluateSsm: return "ZovShell::OnEvaluateSsmDocument";
    case Registered::SizingSsm: return "ZovShell::OnSizingSsmDocument";
    default: return "ZovShell::OnEditItemSmmDocument";
    }
}

const char* ItemsOperation(Registered which)
{
    switch (which) {
    case Registered::DeleteItemsSmm: return "ZovShell::OnDeleteItemsSmmDocument";
    case Registered::CopyItemsSmm: return "ZovShell::OnCopyItemsSmmDocument";
    default: return "ZovShell::OnCutItemsSmmDocument";
    }
}

} // namespace

const std::set<std::uint32_t>& FrameRequestKinds()
{
    static const std::set<std::uint32_t> kinds = {WM_COPYDATA, kEditComponentRequest, kSpreadsheetRequest,
                                                  kNoOpRequest};
    return kinds;
}

const std::set<std::uint32_t>& HelperRequestKinds()
{
    static const std::set<std::uint32_t> kinds = {kSpreadsheetRequest, kNoOpRequest, kVisualiserRequest};
    return kinds;
}

std::span<const char* const> RegisteredNames()
{
    // Position is the only link to Registered, so both lists must change together: index 5 is
    // "Close STM Document" and CloseStm.
    static constexpr const char* kNames[kRegisteredCount] = {
        "Open STM Document",        "Postprocess STM Document", "Open SSM Document",
        "Postprocess SSM Document", "Evaluate SSM Document",    "Close STM Document",
        "Sizing SSM Document",      "Open SMM Document",        "Edit Item SMM Document",
        "Add Item SMM Document",    "Delete Items SMM Document", "Copy Items SMM Document",
        "Paste Items SMM Document", "Cut Items SMM Document",   "Postprocess SMM Document",
    };
    return kNames;
}

std::string FieldText(const char* field, std::size_t width)
{
    // A field with no zero byte gives exactly width characters and does not run on into its
    // neighbour.
    return field ? std::string(field, strnlen(field, width)) : std::string();
}

std::optional<MessageCall> RunRegistered(Registered which, LPARAM payload)
{
    // The postprocess message carries a number, not a record.
    if (which == Registered::PostprocessStm)
        return Call("ZovShell::OnPostprocessStmDocument", {}, static_cast<std::int32_t>(payload & 0xFFFFFFFF));
    // This test has to follow the STM postprocess case, where 0 is a valid number. That case keeps
    // the low 32 bits as a signed value, so 0xFFFFFFFF gives -1.
    if (!payload)
        return std::nullopt;
    const auto* address = reinterpret_cast<const void*>(payload);
    switch (which) {
    case Registered::OpenStm:
    case Registered::OpenSsm:
    case Registered::OpenSmm: {
        const auto* record = static_cast<const CallbackRecord*>(address);
        // A missing callback is treated like a missing context: nothing runs and no call is
        // returned.
        if (!record->context || !record->callback)
            return std::nullopt;
        // The callback has finished by the time the call is returned, so the result reports it and
        // does not ask for it to be run. The record is read again afterwards and must outlive the
        // callback.
        record->callback(record->context, record->argument);
        return Call("callback", {}, record->argument, record->context);
    }
    case Registered::PostprocessSsm:
    case Registered::EvaluateSsm:
    case Registered::SizingSsm:
    case Registered::EditItemSmm:
        return Call(ThreeTextOperation(which), Texts(static_cast<const ThreeTexts*>(address)->text));
    case Registered::CloseStm:
        // Here the payload is the text itself, not a record.
        return Call("ZovShell::OnCloseStmDocument", {FieldText(static_cast<const char*>(address), kLongestCloseText)});
    case Registered::AddItemSmm: {
        const auto* record = static_cast<const AddItemTexts*>(address);
        return Call("ZovShell::OnAddItemSmmDocument",
                    {FieldText(record->first, sizeof record->first), FieldText(record->second, sizeof record->second),
                     FieldText(record->third, sizeof record->third), FieldText(record->fourth, sizeof record->fourth),
                     FieldText(record->fifth, sizeof record->fifth), FieldText(record->sixth, sizeof record->sixth)});
    }
    case Registered::DeleteItemsSmm:
    case Registered::CopyItemsSmm:
    case Registered::CutItemsSmm: {
        const auto* record = static_cast<const ItemsTexts*>(address);
        return Call(ItemsOperation(which), Texts(record->text), record->number);
    }
    case Registered::PasteItemsSmm: {
        const auto* record = static_cast<const PasteTexts*>(address);
        return Call("ZovShell::OnPasteItemsSmmDocument", Texts(record->text), record->number);
    }
    case Registered::PostprocessSmm: {
        const auto* record = static_cast<const PointerAndNumber*>(address);
        // The pointer is passed on without being read.
        return Call("ZovShell::OnPostprocessSmmDocument", {}, record->number, record->pointer);
    }
    default:
        return std::nullopt;
    }
}

} // namespace frame_messages
