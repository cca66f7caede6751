// One clipboard serves every running instance: while another process keeps copying, each read
// of the clipboard sees a whole one, its selection backed by its records.
#include "controller/clipboardfile.h"
#include "controller/clipboardsession.h"
#include "imports/object_file/object_file.h"
#include "tests/controller/shell_fixture.h"

#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kCopies = 200;

class ClipboardProcesses : public ShellTest
{
};

// What another instance does on each copy: a new selection and its record, written at once.
void CopyInAnotherProcess()
{
    for (int i = 0; i < kCopies; ++i) {
        ClipboardSession clipboard;
        if (!clipboard.IsOpen())
            _exit(1);
        const std::string name = "Item " + std::to_string(i);
        clipboard.RenewRecord(clipboardfile::kSelectedComponents);
        clipboard.WriteEntry(name.c_str(), "Number", std::to_string(i).c_str());
        clipboard.WriteEntry(clipboardfile::kCopiedItems, name.c_str(), "METRIC");
        clipboard.WriteEntry(clipboardfile::kSelectedComponents, name.c_str(), "METRIC");
        if (!clipboard.Save())
            _exit(2);
    }
    _exit(0);
}

// Whether the selection the clipboard names is all there.
bool SelectionIsWhole(const std::string& file)
{
    if (_vl_af3_3(file.c_str()) != OBJF_OK)
        return false;
    bool whole = true;
    std::unique_ptr<CStrList> selected(lo_load_list2(file.c_str(), clipboardfile::kSelectedComponents));
    std::unique_ptr<CStrList> listed(lo_load_list2(file.c_str(), clipboardfile::kCopiedItems));
    if (selected && listed) {
        for (int i = 0; i < selected->GetCount(); ++i) {
            const CString& name = selected->GetAt(i);
            whole = whole && listed->Find(name.c_str()) >= 0 && _vl_af3_32(file.c_str(), name.c_str());
        }
    }
    _vl_af3_5(file.c_str());
    return whole;
}

TEST_F(ClipboardProcesses, EveryReadWhileAnotherProcessCopiesSeesAWholeClipboard)
{
    ASSERT_TRUE(clipboardfile::Prepare());
    const std::string file = clipboardfile::File();
    const pid_t copier = fork();
    ASSERT_GE(copier, 0);
    if (copier == 0)
        CopyInAnotherProcess();
    int reads = 0, broken = 0;
    int status = 0;
    while (waitpid(copier, &status, WNOHANG) == 0) {
        ++reads;
        if (!SelectionIsWhole(file))
            ++broken;
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(broken, 0) << "of " << reads << " reads";
    EXPECT_TRUE(SelectionIsWhole(file));
}

} // namespace
