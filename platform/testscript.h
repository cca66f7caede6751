// A scripted user for the running program. When the environment variable VELMAR_TEST_SCRIPT
// names a script file, the program answers every message box and dialog through the scripted
// responder (platform/dialogservice.h) instead of a person, carries out the script's steps on its
// event loop as a user would (menu commands, clicks on explorer items), and writes what it shows
// (title, menu bar, explorer trees, document windows with their rows, boxes, status text) to the
// report file named by VELMAR_TEST_REPORT. An end-to-end test starts the real program this way.
//
// The script is plain text, one step a line; blank lines and lines starting with '#' are skipped.
// Fields are separated by tabs, so texts may hold blanks.
//
//   box <result>                  the next message box is answered with <result> (1 OK, 2 Cancel,
//                                 6 Yes, 7 No ...)
//   dialog <result> [<id>]        the next modal dialog (of template <id>) ends with <result>
//                                 without running
//   drive [<id>]                  the next modal dialog runs for real and is worked by the action
//                                 lines that follow, up to a line "end":
//                                   type <control> <text> | select <control> <index> |
//                                   check <control> <state> | click <control> |
//                                   dblclick <control> <index> | enter | escape
//   work <id>                     the open window of dialog template <id> that stays beside the
//                                 program's others (a sheet) is worked by the action lines that
//                                 follow, up to a line "end", as a driven dialog is
//   choose <text>                 the next popup menu is answered with its item showing <text>
//                                 (dismissed when none shows it); its items are reported
//   command <id>                  the command, as a click on its menu item; refused (the step
//                                 fails) while the command is disabled
//   select <tab> <text>...        clicks the explorer item reached by the texts, from the top of
//                                 the tree on the tab of that caption; without texts, the tab
//   open <tab> <text>...          double-clicks that explorer item, reached as select reaches it
//   context <tab> <text>...       right-clicks that explorer item, reached as select reaches it
//   popup <index>                 opens menu <index> of the menu bar as a click on it would and
//                                 reports its items
//   press <x> <y>                 the pointer comes to the point of the active document window's
//                                 document (document units; the view scrolls it into the middle
//                                 when it does not show it) and the left button goes down there
//   drag <x> <y> [<steps>]        the pointer moves with the button down to that point, in that
//                                 many equal steps (a fast flick: 1), else in steps of at most 5
//                                 screen units 20 ms apart, as a slow hand moves
//   release                       the button comes up where the pointer is
//   snapshot <path>               saves what the active document window's view shows (PNG)
//   closewindow <title>           closes the document window of that title, as its tab's close
//                                 button does
//   wait <milliseconds>           lets the program run that long
//   clock <label>                 writes the moment it runs (see "clock" below): for a program
//                                 started by a benchmark, which must not time a full report
//   report <label>                writes what the program shows under the label
//   close                         closes the main window as its close box does
//
// Steps before the first action step (work, command, select, open, context, popup, press, drag,
// release, snapshot, closewindow, wait, clock, report, close) are carried out
// before the program starts, so their answers serve the start-up's own boxes and dialogs.
//
// The report is text, one fact a line, fields separated by tabs; tabs, line breaks and
// backslashes inside a text are written as \t, \n and \\:
//   step <n> ok | step <n> failed <why>
//   report <label>
//   title <text>
//   menu <top-level item text without '&'>
//   tree <dock title> <tab caption> <depth> <item text>
//   window <title> <active: 1 or 0>
//   placement <title> <maximised, filling the frame's client area: 1 or 0>
//   column <window title> <header text>
//   row <window title> <cell text>...
//   box <caption> <text>           (the boxes shown since the last report)
//   unanswered <what>              (a box or dialog the script had no answer for)
//   status <text>
//   clock <label> <nanoseconds>    (the monotonic clock of the machine, std::chrono::steady_clock,
//                                   which every process on it reads alike)
//   item <text> <enabled: 1 or 0>   (an item of an opened menu; "item -" for a separator; an
//                                    item of a popup answered by choose adds <ticked: 1 or 0>)
//   done                           (the script ran to its end)
#pragma once

#include <memory>

namespace platform {

class TestScript
{
public:
    // The script the environment names, read and checked; null when none is named. A script
    // that cannot be read or holds a bad line ends the program with a message on standard error.
    static std::unique_ptr<TestScript> FromEnvironment();
    ~TestScript();
    TestScript(const TestScript&) = delete;
    TestScript& operator=(const TestScript&) = delete;

    // Carries out the leading answer steps; called before the program's initialisation.
    void Prepare();
    // Carries out the other steps one after another on the event loop; called once the main
    // window exists.
    void Start();

    struct Impl;

private:
    explicit TestScript(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
