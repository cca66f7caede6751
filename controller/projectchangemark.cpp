/*
 * Decides whether the open project differs from a noted state. Settle notes the size and write
 * time of the working folder's files and a text of the lists held in memory; HasChanges compares
 * both with the present and also asks the object store and the open documents. BeforeEvaluation
 * and AfterEvaluation bracket an evaluation: the first records changes already there, the second
 * takes new notes so that what the evaluation wrote does not count. Whatever cannot be compared
 * counts as changed.
 */
#include "controller/projectchangemark.h"

#include "controller/importlists.h"
#include "controller/namedtexts.h"
#include "controller/projectfileinfo.h"
#include "imports/list/strlist.h"

#include "imports/object_file/object_store.h"
#include "platform/doctemplate.h"
#include "platform/document.h"
#include "platform/winapp.h"
#include "project/projectfiles.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace {

// The timed recovery's copy of the specifications is written on a timer, not by the user.
bool IsChangeMarkExempt(const std::string& relative)
{
    return relative == projectfiles::kRecoverySpecsFile;
}

// A listed file's path within the folder listed. The listing spells each path as the folder
// followed by the names below it, so the folder's own spelling is cut off the front; the
// general path arithmetic costs far more than the rest of a file's note.
std::string ChangeMarkRelativePath(const std::filesystem::path& listed, const std::string& folder)
{
    const std::string& full = listed.native();
    const bool endsInSlash = !folder.empty() && folder.back() == '/';
    // For the folder "/w/p" the cut is 5, and "/w/p/a/b" becomes "a/b". The separator check below
    // keeps "/w/pq/x" from passing as a file of that folder.
    const std::size_t cut = folder.size() + (endsInSlash ? 0 : 1);
    const bool underFolder = full.size() > cut && full.compare(0, folder.size(), folder) == 0 &&
                             (endsInSlash || full[folder.size()] == '/');
    if (underFolder)
        return full.substr(cut);
    return listed.lexically_relative(folder).generic_string();
}

bool AnyDocumentModified()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return false;
    for (POSITION templates = app->GetFirstDocTemplatePosition(); templates;) {
        const CDocTemplate* docTemplate = app->GetNextDocTemplate(templates);
        for (POSITION docs = docTemplate->GetFirstDocPosition(); docs;)
            if (CDocument* document = docTemplate->GetNextDoc(docs); document && document->IsModified())
                return true;
    }
    return false;
}

// Each text on a line of its own after its length, so no two lists read alike.
void AppendHeldText(std::string& text, const CString& item)
{
    text += std::to_string(item.GetLength());
    text += ':';
    text += item.str();
    text += '\n';
}

void AppendHeldList(std::string& text, const CStrList* list)
{
    // A missing list and an empty one get different words, so creating an empty list counts as a
    // change. Items start with their length, a digit, and cannot be mistaken for these words.
    text += list ? "list\n" : "none\n";
    for (int i = 0; list && i < list->GetCount(); ++i)
        AppendHeldText(text, list->GetAt(i));
}

void AppendHeldPairs(std::string& text, const NamedTexts* pairs)
{
    text += pairs ? "pairs\n" : "none\n";
    for (int i = 0; pairs && i < pairs->Count(); ++i) {
        AppendHeldText(text, pairs->NameAt(i));
        AppendHeldText(text, pairs->TextAt(i));
    }
}

} // namespace

std::string HeldProjectText(const ProjectFileInfo* info, const MappingLists& mapping)
{
    // The text is compared as a whole, so order matters: the same pairs in another order read as a
    // change, while an edit that is undone reads as none.
    std::string text;
    if (info) {
        text += "state " + std::to_string(info->state) + '\n';
        AppendHeldList(text, info->slotNames.get());
        AppendHeldList(text, info->slotValues.get());
        AppendHeldPairs(text, info->mappedNames.get());
        AppendHeldPairs(text, info->mappedModels.get());
        AppendHeldPairs(text, &info->importsDescription);
    }
    AppendHeldList(text, &ImportNames());
    AppendHeldList(text, &ImportNumbers());
    AppendHeldPairs(text, mapping.mappedAreas.get());
    AppendHeldPairs(text, mapping.lastSessionNames.get());
    AppendHeldPairs(text, mapping.lastSessionConfigurations.get());
    AppendHeldPairs(text, mapping.lastSessionTargetAreas.get());
    return text;
}

void ProjectChangeMark::Settle(const std::string& workingFolder, HeldText held)
{
    m_folder = workingFolder;
    // m_knownChange is left as it is: a change already known survives a new settling, and only
    // Saved and Forget clear it.
    m_noted = StampsOf(workingFolder);
    m_held = std::move(held);
    // Called through the member because the parameter has been moved from. The function is kept
    // and called again by later checks, so whatever it refers to must live until Forget or the
    // next settling.
    m_notedHeld = m_held ? m_held() : std::string();
}

void ProjectChangeMark::Saved(const std::string& workingFolder, HeldText held)
{
    m_knownChange = false;
    Settle(workingFolder, std::move(held));
}

void ProjectChangeMark::BeforeEvaluation()
{
    // This must run before the evaluation. AfterEvaluation overwrites the notes, and a user's
    // earlier change to the files or lists would vanish into them without this flag.
    if (HasChanges())
        m_knownChange = true;
}

void ProjectChangeMark::AfterEvaluation()
{
    if (m_folder.empty())
        return;
    m_noted = StampsOf(m_folder);
    m_notedHeld = m_held ? m_held() : std::string();
}

void ProjectChangeMark::Forget()
{
    m_folder.clear();
    m_noted.reset();
    m_held = nullptr;
    m_notedHeld.clear();
    m_knownChange = false;
}

bool ProjectChangeMark::HasChanges() const
{
    // Without a folder or a held text there is nothing to compare with, so the answer is yes. The
    // walk over the folder's files stands last and is skipped when an earlier test already
    // answers.
    return m_folder.empty() || m_knownChange || !m_held || m_held() != m_notedHeld ||
           objfile::ObjectStore::Instance().HasUnwrittenChanges() || AnyDocumentModified() || FolderChanged();
}

std::optional<ProjectChangeMark::FolderStamps> ProjectChangeMark::StampsOf(const std::string& folder)
{
    namespace fs = std::filesystem;
    FolderStamps stamps;
    std::error_code error;
    fs::recursive_directory_iterator it(folder, error);
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        const std::string relative = ChangeMarkRelativePath(it->path(), folder);
        if (IsChangeMarkExempt(relative))
            continue;
        // Size and write time from one look at the file.
        struct stat info {};
        if (::stat(it->path().c_str(), &info) != 0) {
            // Leaving the loop matters: another increment would reset the error, and the stamps
            // would pass as complete without this file.
            error = std::error_code(errno, std::generic_category());
            break;
        }
        FileStamp stamp;
        stamp.size = static_cast<std::uintmax_t>(info.st_size);
        // Seconds and nanoseconds join into one number: 2 s and 5 ns give 2000000005, so two
        // writes within the same second can still differ.
        stamp.writeTime = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        stamps[relative] = stamp;
    }
    if (error)
        return std::nullopt;
    return stamps;
}

bool ProjectChangeMark::FolderChanged() const
{
    // A folder that could not be listed, when noted or now, counts as changed. Otherwise a file
    // that was added, removed, resized or rewritten makes the stamps differ.
    if (!m_noted)
        return true;
    const std::optional<FolderStamps> now = StampsOf(m_folder);
    return !now || *now != *m_noted;
}
