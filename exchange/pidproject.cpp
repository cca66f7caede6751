// The project side shared by the P&ID update passes.
#include "exchange/pidproject.h"

#include "imports/project_model/bulk.h"
#include "imports/project_model/zovlib.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

std::unique_ptr<CvlProject> OpenCurrentPidProject()
{
    CString project, scenario;
    CvlZOVLib::GetCurrentProjectScenario(project, scenario);
    return std::make_unique<CvlProject>(0, project, scenario);
}

std::string PidScenarioFolder(const CvlProject& project)
{
    return std::filesystem::path(project.ProjectFile()).parent_path().string();
}

CvlProjectObject* PidComponents::Find(const CString& name)
{
    if (name.IsEmpty())
        return nullptr;
    auto [at, added] = m_opened.try_emplace(name.str());
    if (added) {
        auto component = std::make_unique<CvlProjectObject>(name, VL_CLASS_COMPONENT, &m_project);
        if (component->IsValid())
            at->second = std::move(component);
    }
    return at->second.get();
}

PidWriteScope::PidWriteScope(const CvlProject& project)
    : m_bulk(platform::PathJoin(PidScenarioFolder(project), projmodel::kBulkFile))
{
    // Held for update from the start: without a hold of the scope's own, every entry let go
    // would be the last hold and write the whole file.
    m_bulk.LoadOrCreate();
}

PidWriteScope::~PidWriteScope()
{
    if (baseobj::CommitBatch::Flush())
        return;
    CString message;
    message.Format(kPidBulkNotWritten, platform::NativePath(std::filesystem::path(m_bulk.File()).parent_path().string()).c_str());
    AfxMessageBox(message, MB_OK);
}

int SlotInteger(const CvlValueObject& object, const char* slot)
{
    CString text;
    object.GetValue(slot, text);
    return std::atoi(text);
}

int ModelNumberOrMinusOne(const CvlValueObject& object, const char* slot)
{
    CString text;
    object.GetValue(slot, text);
    text.Trim();
    return text.IsEmpty() ? -1 : std::atoi(text);
}

bool IsBlankText(const CString& text)
{
    CString trimmed = text;
    return trimmed.Trim().IsEmpty();
}

CString DecimalText(int value)
{
    return CString(std::to_string(value));
}

CString RealText(double value)
{
    // Six decimals, as "%f" gives them in the C locale; the largest double needs 316 characters.
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    return CString(std::string_view(text, static_cast<std::size_t>(written.ptr - text)));
}

void AddSlotPair(CStrList& names, CStrList& values, const char* name, const CString& value)
{
    names.AddTail(name);
    values.AddTail(value);
}
