/*
 * Gathers the findings of a run in the order they are added and turns them into counts, a plain
 * text and the object file "Errors". Add puts the severity word in front of the text, so the later
 * steps copy the text unchanged. WriteErrorsFile numbers the messages, stores each under its key,
 * and then gives every item with findings a record listing its keys. The changes are made in the
 * store and reach the disk with the one write-back at the end.
 */
#include "imports/project_model/costing/messages.h"

#include "imports/object_file/object_file.h"
#include "imports/object_file/unwritten_create.h"
#include "platform/paths.h"

#include <cstdio>
#include <map>

namespace costing {
namespace {

const char* SeverityWord(Severity severity)
{
    switch (severity) {
    case Severity::Fatal: return "Fatal";
    case Severity::Error: return "Error";
    case Severity::Warn: return "Warn";
    case Severity::Info: return "Info";
    }
    return "Info";
}

constexpr const char* kErrorsFile = "Errors";
constexpr const char* kProjectRecord = "Project Errors";
constexpr const char* kMessagesRecord = "Errors";
constexpr const char* kKeysSlot = "CpErrors";

} // namespace

void Messages::Add(Severity severity, const std::string& item, const std::string& text)
{
    m_messages.push_back({severity, item, std::string(SeverityWord(severity)) + ": " + text});
}

bool Messages::HasFatal() const
{
    for (const Message& message : m_messages)
        if (message.severity == Severity::Fatal)
            return true;
    return false;
}

int Messages::Errors() const
{
    int count = 0;
    for (const Message& message : m_messages)
        count += message.severity == Severity::Fatal || message.severity == Severity::Error;
    return count;
}

int Messages::Warnings() const
{
    int count = 0;
    for (const Message& message : m_messages)
        count += message.severity == Severity::Warn;
    return count;
}

int Messages::Infos() const
{
    int count = 0;
    for (const Message& message : m_messages)
        count += message.severity == Severity::Info;
    return count;
}

std::string Messages::Text() const
{
    std::string text;
    for (const Message& message : m_messages)
        text += message.text + '\n';
    return text;
}

bool WriteErrorsFile(const std::string& folder, const Messages& messages)
{
    const std::string file = platform::PathJoin(folder, kErrorsFile);
    // The file is made anew: records of items that have no findings any more must go.
    if (!MakeAnewUnwritten(file))
        return false;
    std::map<std::string, std::string> keysByRecord;
    std::vector<std::string> recordOrder;
    bool written = _vl_ld_20(file.c_str(), kMessagesRecord) != 0;
    int number = 0;
    for (const Message& message : messages.All()) {
        char key[16];
        // Four digits are the least, not the most: the first key is "E0001" and the 12345th
        // "E12345". Sixteen characters hold the longest int.
        std::snprintf(key, sizeof key, "E%04d", ++number);
        // The call stands before "&& written" so that one failure does not stop the later messages
        // from being stored.
        written = _vl_ld_13(file.c_str(), kMessagesRecord, key, message.text.c_str()) && written;
        const std::string record = message.item.empty() ? kProjectRecord : message.item;
        // The map sorts by name, so the order of first appearance is kept apart for writing the
        // records.
        if (!keysByRecord.count(record))
            recordOrder.push_back(record);
        // An item with the second and fifth messages ends with "E0002" and "E0005" on two lines.
        keysByRecord[record] += std::string(keysByRecord[record].empty() ? "" : "\n") + key;
    }
    for (const std::string& record : recordOrder)
        written = _vl_ld_20(file.c_str(), record.c_str()) &&
                  _vl_ld_13(file.c_str(), record.c_str(), kKeysSlot, keysByRecord[record].c_str()) && written;
    // The write-back runs even after a failed step, so what was stored still reaches the disk; the
    // answer is true only if every step succeeded.
    return _vl_ld_34(file.c_str()) && written;
}

bool MakeAnewUnwritten(const std::string& file)
{
    _vl_ld_26(file.c_str());
    return ftCreateUnwritten(file.c_str()) == OBJF_OK;
}

} // namespace costing
