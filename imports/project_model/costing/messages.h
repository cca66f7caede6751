// The findings of a scan or an evaluation: each message begins with its severity word ("Fatal",
// "Error", "Warn", "Info"), which the error lists read, and belongs to an item or the project.
#pragma once

#include <string>
#include <vector>

namespace costing {

enum class Severity { Fatal, Error, Warn, Info };

struct Message
{
    Severity severity;
    std::string item;   // the item's object name; empty for the project
    std::string text;   // with its severity word
};

class Messages
{
public:
    void Add(Severity severity, const std::string& item, const std::string& text);
    const std::vector<Message>& All() const { return m_messages; }
    bool Empty() const { return m_messages.empty(); }
    bool HasFatal() const;
    // Errors (fatal ones included), warnings, informational messages.
    int Errors() const;
    int Warnings() const;
    int Infos() const;
    // The messages file: one message a line.
    std::string Text() const;

private:
    std::vector<Message> m_messages;
};

// Rewrites the object file "Errors" of the folder: "Project Errors" and a record per item with
// "CpErrors" (the keys of its messages, one a line), "Errors" with each key's message.
bool WriteErrorsFile(const std::string& folder, const Messages& messages);

// Drops the object file from the store and the disk and makes it anew, empty and held for
// update, in the store only: its write-back (_vl_ld_34) puts it on disk once, whole.
bool MakeAnewUnwritten(const std::string& file);

} // namespace costing
