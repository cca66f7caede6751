// The list-row record each node of the project object tree carries: the texts the component list
// and the explorer trees show beside an item's name, read once from the object files so that a
// repaint reads no file. The record owns its error information.
#pragma once

#include "platform/cstring.h"

#include <vector>

// The error messages of one item and the worst severity among them.
class CZOVCompErrInfo
{
public:
    enum Severity
    {
        kFatal = 0,
        kError = 1,
        kWarning = 2,
        kInformation = 3,
        kNone = 4,
    };

    // Empties the messages; the severity goes back to none.
    void RemoveAll();
    // Appends a non-empty message; its first word (any case) "Fatal", "Error", "Warn" or "Info"
    // lowers the severity to that level, a worse severity already held stays.
    void AddMessage(const CString& text);

    int GetSeverity() const { return m_severity; }
    const std::vector<CString>& GetMessages() const { return m_messages; }

private:
    int m_severity = kNone;
    std::vector<CString> m_messages;
};

class CZOVItemListInfo
{
public:
    void SetUserTag(const CString& text) { m_userTag = text; }
    void SetStatus(const CString& text) { m_status = text; }
    void SetDirectCost(const CString& text) { m_directCost = text; }
    void SetVerified(const CString& text) { m_verified = text; }
    void SetScheduleDetails(const CString& text) { m_scheduleDetails = text; }
    void SetOrderNumber(const CString& text) { m_orderNumber = text; }
    void SetReferenceNumber(const CString& text) { m_referenceNumber = text; }
    void SetInstallationBulks(const CString& text) { m_installationBulks = text; }
    void SetEquipmentCost(const CString& text) { m_equipmentCost = text; }
    void SetReportGroupTitle(const CString& text) { m_reportGroupTitle = text; }
    void SetReportGroupNumber(const CString& text) { m_reportGroupNumber = text; }
    void SetBatteryLimitLocation(const CString& text) { m_batteryLimitLocation = text; }
    void SetNumberItems(const CString& text) { m_numberItems = text; }
    void SetStructureTag(const CString& text) { m_structureTag = text; }
    CZOVCompErrInfo& GetErrInfo() { return m_errInfo; }
    const CZOVCompErrInfo& GetErrInfo() const { return m_errInfo; }

    const CString& GetUserTag() const { return m_userTag; }
    const CString& GetStatus() const { return m_status; }
    const CString& GetDirectCost() const { return m_directCost; }
    const CString& GetVerified() const { return m_verified; }
    const CString& GetScheduleDetails() const { return m_scheduleDetails; }
    const CString& GetOrderNumber() const { return m_orderNumber; }
    const CString& GetReferenceNumber() const { return m_referenceNumber; }
    const CString& GetInstallationBulks() const { return m_installationBulks; }
    const CString& GetEquipmentCost() const { return m_equipmentCost; }
    const CString& GetReportGroupTitle() const { return m_reportGroupTitle; }
    const CString& GetReportGroupNumber() const { return m_reportGroupNumber; }
    const CString& GetBatteryLimitLocation() const { return m_batteryLimitLocation; }
    const CString& GetNumberItems() const { return m_numberItems; }
    const CString& GetStructureTag() const { return m_structureTag; }

private:
    CString m_userTag;
    CString m_status;
    CString m_directCost;
    CString m_verified;
    CString m_scheduleDetails;
    CString m_orderNumber;
    CString m_referenceNumber;
    CString m_installationBulks;
    CString m_equipmentCost;
    CString m_reportGroupTitle;
    CString m_reportGroupNumber;
    CString m_batteryLimitLocation;
    CZOVCompErrInfo m_errInfo;
    CString m_numberItems;
    CString m_structureTag;
};
