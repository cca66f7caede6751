// Exporting the project's equipment and streams into the P&ID database.
#include "exchange/pidexport.h"

#include "exchange/adocommand.h"
#include "exchange/adorecordset.h"
#include "exchange/pidbinding.h"
#include "exchange/piddatabase.h"
#include "exchange/pidqueries.h"
#include "imports/base_object/slot.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/stream.h"
#include "imports/project_model/zovlib.h"
#include "platform/msgbox.h"

#include <cstdio>
#include <memory>

namespace {

// The nine columns, the @ names and the values that InsertPlexoEquipmentRow lists stand in the
// same order; keep all three in step when changing one.
constexpr const char* kEquipmentInsert =
    "INSERT INTO PlexoEquipment (PlexoEquipmentIndex,ItemReferenceNumber,ItemDescription ,UserTagNumber,AppType_Sym,"
    "ItemType,ObjectName, UnitsOfMeasure, PipingUOM) VALUES (@PlexoEquipmentIndex,@ItemReferenceNumber,"
    "@ItemDescription ,@UserTagNumber,@AppType_Sym,@ItemType,@ObjectName, @UnitsOfMeasure, @PipingUOM )";
constexpr const char* kStreamInsert =
    "INSERT INTO PlexoStreams(StreamID,StreamName,StreamCompositeValue) VALUES (@StreamId,@StreamName,@strComposite)";

// Sizes declared for the text parameters. RunInsert hands them on and does not shorten a text
// itself.
constexpr int kShortTextSize = 50;
constexpr int kNameSize = 255;
constexpr int kCompositeSize = 2048;
// The description and the tag keep at most this many characters, as their columns did.
constexpr int kShortTextKept = 49;
constexpr int kAppTypeLength = 4;
constexpr int kItemTypeLength = 10;
// An identifier of groups 8-4-4-4-12 joined by '-', and the blank after it.
constexpr int kIdentifierLength = 37;
// Zero-based places of the first three dashes: 8, then 8 + 1 + 4 = 13, then 13 + 1 + 4 = 18. The
// whole identifier has 32 characters and 4 dashes, which with the blank makes 37.
constexpr int kIdentifierDashes[] = {8, 13, 18};

// A parameter of an insert: an integer or a text of the column's size.
struct InsertValue
{
    const char* name;
    bool isText;
    // Used when isText is false; text and size then go unread, since RunInsert passes
    // kPidIntegerSize itself.
    int number;
    CString text;
    long size;
};

// Runs an insert over the open road; a proxy server's failure skips only this row.
bool RunInsert(const char* sql, const std::vector<InsertValue>& values, CString* failure)
{
    // On the direct connection a failure is described in *failure, if given, and the caller
    // decides what becomes of the transaction.
    if (PidAdoOpen()) {
        CADOCommand command(PidDatabase.get(), sql, adCmdText);
        for (const InsertValue& value : values) {
            const BOOL added = value.isText
                                   ? command.AddParameter(value.name, adChar, adParamInput, value.size, value.text)
                                   : command.AddParameter(value.name, adInteger, adParamInput, kPidIntegerSize, value.number);
            if (!added) {
                if (failure)
                    *failure = "a value could not be given to the database";
                return false;
            }
        }
        // The recordset serves only to run the command: its Execute catches the COM error and
        // keeps the description read below.
        CADORecordset runner(PidDatabase.get());
        if (runner.Execute(&command))
            return true;
        if (failure)
            *failure = runner.GetErrorDescription();
        return false;
    }
    if (!PidProxyOpen())
        return false;
    IPidDbProxy& proxy = *PidDbProxy;
    HRESULT result = proxy.StartCommand(sql, adCmdText);
    // Each step runs only if the one before succeeded, so a command with a missing parameter is
    // not executed.
    for (const InsertValue& value : values) {
        if (FAILED(result))
            break;
        result = value.isText ? proxy.AddTextParameter(value.name, adChar, adParamInput, value.size, value.text)
                              : proxy.AddLongParameter(value.name, adInteger, adParamInput, kPidIntegerSize, value.number);
    }
    if (SUCCEEDED(result))
        result = proxy.ExecuteCommand();
    if (FAILED(result))
        std::fprintf(stderr, "P&ID database: the proxy server did not store a row (0x%08X); it is skipped.\n",
                     static_cast<unsigned>(result));
    return SUCCEEDED(result);
}

// Blank text gives -1, and text that does not start with a number gives 0: "12A" becomes 12, "A12"
// becomes 0.
int NumberOrMinusOne(const CvlProjectObject& item, const char* slot)
{
    CString text;
    item.GetValue(slot, text);
    text.Trim();
    return text.IsEmpty() ? -1 : std::atoi(text);
}

CString UnitsText(const CvlProject& project)
{
    return CvlZOVLib::GetProjectUnits(project.ProjectName(), project.ScenarioName()) ? "MET" : "I-P";
}

// "%.5f" of the number followed by its units.
CString NumberWithUnits(const CvlSlot& slot)
{
    // No blank separates the two: 2.5 with the units "bar" becomes "2.50000bar".
    CString text;
    text.Format("%.5f%s", slot.Number(), slot.Units().c_str());
    return text;
}

// An export's writes as one transaction over the shared connection: a failed write rolls all
// of them back and says so. Through the proxy server there is no transaction to hold.
class ExportTransaction
{
public:
    // BeginTransaction is asked only on the direct road, so m_held is false both when it failed
    // there and when the proxy is in use; Started tells the two apart.
    ExportTransaction() : m_held(PidAdoOpen() && PidDatabase->BeginTransaction()) {}
    // Covers exits that reach neither Fail nor Commit, such as an exception in mid-export.
    ~ExportTransaction()
    {
        if (m_held)
            PidDatabase->RollbackTransaction();
    }
    ExportTransaction(const ExportTransaction&) = delete;
    ExportTransaction& operator=(const ExportTransaction&) = delete;

    // False when the file could not be held for writing (said already).
    bool Started()
    {
        if (!m_held && PidAdoOpen()) {
            Report(PidDatabase->GetErrorDescription());
            return false;
        }
        return true;
    }
    // m_held is cleared first, so the destructor does not roll back again. Without a held
    // transaction nothing is undone or shown.
    void Fail(const CString& reason)
    {
        if (!m_held)
            return;
        m_held = false;
        PidDatabase->RollbackTransaction();
        Report(reason);
    }
    void Commit()
    {
        if (m_held && !PidDatabase->CommitTransaction())
            Report(PidDatabase->GetErrorDescription());
        m_held = false;
    }

private:
    static void Report(const CString& reason)
    {
        CString message;
        message.Format("The P&ID database was not changed: %s", reason.c_str());
        AfxMessageBox(message, MB_OK | MB_ICONERROR);
    }

    bool m_held;
};

constexpr const char* kNotEmptied = "its table could not be emptied";

} // namespace

CString WithoutLeadingIdentifier(const CString& description)
{
    // The length is tested before the character is read, so a short description is returned whole.
    // Only the dashes are checked, not the characters between them:
    // "12345678-1234-1234-1234-123456789012 Feed" becomes "Feed".
    for (int dash : kIdentifierDashes)
        if (description.GetLength() <= dash || description[dash] != '-')
            return description;
    return description.Mid(kIdentifierLength);
}

// Labels and separators are part of the stored value, including the blank that starts each line
// after the first; the last part has no closing semicolon.
CString PlexoStreamComposite(const CString& description, const CString& fluid, const CString& molecularWeight,
                             const CString& pressure, const CString& temperature, const CString& flowRate)
{
    return "DESCRIPTION = " + description + ";\r\n FLUID COMPONENT = " + fluid + ";\r\n MOLECULAR WEIGHT = " +
           molecularWeight + ";\r\n PRESSURE = " + pressure + ";\r\n TEMPERATURE = " + temperature +
           ";\r\n TOTAL FLOW RATE = " + flowRate;
}

PlexoEquipmentRow ReadPlexoEquipmentRow(const CvlProject& project, const CString& component, const CString& units)
{
    PlexoEquipmentRow row;
    row.units = units;
    CvlProjectObject item(component, VL_CLASS_COMPONENT, &project);
    // An invalid component still gives a row, with only the units filled in; ExportPlexoEquipment
    // inserts it like the others.
    if (!item.IsValid())
        return row;
    CString display = " ";
    item.GetDisplayName(display);
    row.index = NumberOrMinusOne(item, "__vl__INTERNAL_NUMBER");
    row.referenceNumber = NumberOrMinusOne(item, "__vl__REFERENCE_NUMBER");
    item.GetValue("CpItemDescription", row.description);
    item.GetValue("CpUserTag", row.userTag);
    row.description = row.description.Left(kShortTextKept);
    row.userTag = row.userTag.Left(kShortTextKept);
    // The display name is split by position: "ABCD1234567890XY" gives the symbol "ABCD" and the
    // type "1234567890", and the rest is dropped.
    row.appTypeSymbol = display.Left(kAppTypeLength);
    row.itemType = display.Mid(kAppTypeLength, kItemTypeLength);
    row.objectName = item.ObjectName();
    return row;
}

// One units text fills both unit columns. The number beside a text value and the text beside a
// number are left at 0 or empty, and RunInsert ignores them.
bool InsertPlexoEquipmentRow(const PlexoEquipmentRow& row, CString* failure)
{
    return RunInsert(kEquipmentInsert, {{"PlexoEquipmentIndex", false, row.index, {}, kPidIntegerSize},
                                        {"ItemReferenceNumber", false, row.referenceNumber, {}, kPidIntegerSize},
                                        {"ItemDescription", true, 0, row.description, kShortTextSize},
                                        {"UserTagNumber", true, 0, row.userTag, kShortTextSize},
                                        {"AppType_Sym", true, 0, row.appTypeSymbol, kShortTextSize},
                                        {"ItemType", true, 0, row.itemType, kShortTextSize},
                                        {"ObjectName", true, 0, row.objectName, kNameSize},
                                        {"UnitsOfMeasure", true, 0, row.units, kShortTextSize},
                                        {"PipingUOM", true, 0, row.units, kShortTextSize}},
                     failure);
}

bool InsertPlexoStreamRow(int streamId, const CString& streamName, const CString& composite, CString* failure)
{
    return RunInsert(kStreamInsert, {{"StreamId", false, streamId, {}, kPidIntegerSize},
                                     {"StreamName", true, 0, streamName, kNameSize},
                                     {"strComposite", true, 0, composite, kCompositeSize}},
                     failure);
}

// Replaces the whole table in one transaction: on the direct connection a failed clearing or row
// brings the old rows back. The transaction must be held before ClearPidTable, or the deletion
// could not be undone.
void ExportPlexoEquipment(const CvlProject& project, const CString&)
{
    const CString units = UnitsText(project);
    if (PidDatabaseMode == kPidModeNone)
        return;
    ExportTransaction transaction;
    if (!transaction.Started())
        return;
    if (!ClearPidTable("PlexoEquipment"))
        return transaction.Fail(kNotEmptied);
    CStrList components;
    project.GetEquipment(components, nullptr, 1);
    for (int i = 0; i < components.GetCount(); ++i) {
        CString failure;
        // The second condition matters: through the proxy a failed row is skipped and the loop
        // goes on, while on the direct connection it ends the export.
        if (!InsertPlexoEquipmentRow(ReadPlexoEquipmentRow(project, components.GetAt(i), units), &failure) &&
            PidAdoOpen())
            return transaction.Fail(failure);
    }
    transaction.Commit();
}

void ExportPlexoStreams(const CvlProject& project, const CString&)
{
    ExportTransaction transaction;
    if (!transaction.Started())
        return;
    if (!ClearPidTable("PlexoStreams"))
        return transaction.Fail(kNotEmptied);
    std::unique_ptr<CvlObjectInfoList> streams(project.GetStreams(0));
    // A null list skips the loop, so the emptied table is committed without rows.
    for (int i = 0; streams && i < streams->GetCount(); ++i) {
        // InstantiateStream hands over an object to be freed, hence the unique_ptr; the cast sorts
        // out objects that are not streams.
        std::unique_ptr<CvlObject> opened(streams->At(i)->InstantiateStream(&project));
        const auto* stream = dynamic_cast<const CvlStream*>(opened.get());
        if (!stream || !stream->IsValid())
            continue;
        CString name, description, fluid, weight;
        CvlSlot pressure, temperature, flow;
        stream->GetLineName(name);
        stream->GetValueWithInheritance("DESCRIPTION", description);
        stream->GetValueWithInheritance("PRIMARY FLUID COMPONENT", fluid);
        stream->GetValueWithInheritance("MOLECULAR WEIGHT", weight);
        stream->GetValueWithInheritance("PRESSURE", pressure);
        stream->GetValueWithInheritance("TEMPERATURE", temperature);
        stream->GetValueWithInheritance("TOTAL MASS FLOW", flow);
        const CString composite =
            PlexoStreamComposite(WithoutLeadingIdentifier(description), fluid, weight, NumberWithUnits(pressure),
                                 NumberWithUnits(temperature), NumberWithUnits(flow));
        CString failure;
        // The id is the place in the list counted from 1, and skipped entries leave gaps: if the
        // second of three is not valid, ids 1 and 3 are stored.
        if (!InsertPlexoStreamRow(i + 1, name, composite, &failure) && PidAdoOpen())
            return transaction.Fail(failure);
    }
    transaction.Commit();
}
