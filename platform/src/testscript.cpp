// The scripted user of the running program: reads the script, answers boxes and dialogs from it,
// carries out its steps on the event loop and reports what the program shows.
#include "platform/testscript.h"

#include "platform/afxres.h"
#include "platform/cmdtarget.h"
#include "platform/dialog.h"
#include "platform/dialogservice.h"
#include "platform/dlgtemplate.h"
#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/src/dialog_driver.h"
#include "platform/src/testscript_pointer.h"
#include "platform/src/wnd_qt.h"
#include "platform/winapp.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QCoreApplication>
#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QTreeWidget>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace platform {

namespace {

// The first variable decides whether there is a script at all; once it is set, the second one must
// name a file too.
constexpr const char* kScriptVariable = "VELMAR_TEST_SCRIPT";
constexpr const char* kReportVariable = "VELMAR_TEST_REPORT";
// The exit status of a program whose script cannot be used.
constexpr int kBadScriptStatus = 2;
// Rows and items reported of one list or tree at the most; the rest is summed up in one line.
constexpr int kMostReportedRows = 5000;
constexpr UINT kStatusBarId = ID_VIEW_STATUS_BAR;

// Box, Dialog, Drive and Choose lay an answer ready for something that opens later. The other
// kinds do their work when their turn comes. IsAnswer holds this division, so a new kind of answer
// belongs there as well.
enum class StepKind { Box, Dialog, Drive, Work, Choose, Command, Select, Open, Context, Popup, Press, Drag, Release, Snapshot, CloseWindow, Wait, Clock, Report, Close };

// One accepted line of the script. What number and dialogId mean depends on the kind, and ReadStep
// is the place that fills them.
struct Step
{
    StepKind kind = StepKind::Report;
    int lineNumber = 0;
    std::vector<std::string> fields;   // the fields after the step's name
    int number = 0;                    // result, command id or milliseconds
    // Stays 0 when a dialog or drive step names no dialog.
    UINT dialogId = 0;
    // Filled for Drive and Work, from the lines that follow the step up to "end".
    DialogActions actions;
};

// Answers have to be queued before the step that needs them: a command that opens a modal dialog
// does not return until the dialog closes, so there would be no later chance.
bool IsAnswer(StepKind kind)
{
    return kind == StepKind::Box || kind == StepKind::Dialog || kind == StepKind::Drive || kind == StepKind::Choose;
}

// A line with n tabs gives n + 1 fields, empty ones included: "a", two tabs and "b" give "a", ""
// and "b". Even an empty line gives one field, so readers may use fields[0] without a test.
std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

std::optional<int> Number(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number. "-1" passes; "12x", " 12", "+5", an empty text and a
    // value too large for int are refused.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Keeps one record on one line with its fields apart: tabs, newlines and backslashes in a text are
// written as two characters. Carriage returns are dropped, so both kinds of line end read alike in
// the report.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    }
    return out;
}

std::string WithoutMnemonics(const CString& text)
{
    std::string out;
    const std::string& chars = text.str();
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // The mark is skipped and the character after it is kept: "&File" gives "File" and "A &&
        // B" gives "A & B". A lone mark at the end of the text stays.
        if (chars[i] == '&' && i + 1 < chars.size())
            ++i;
        out += chars[i];
    }
    return out;
}

// ---- Reading the script ----

class ScriptReader
{
public:
    std::optional<std::vector<Step>> Read(const std::string& path, std::string& error);

private:
    bool ReadAction(const std::vector<std::string>& fields, DialogActions& actions);
    bool ReadStep(const std::vector<std::string>& fields, Step& step);
};

// Adds one line of a drive or work block to the step's actions. The field count must match
// exactly, so a stray tab in a line makes it an error and not a shortened action.
bool ScriptReader::ReadAction(const std::vector<std::string>& fields, DialogActions& actions)
{
    const std::string& name = fields[0];
    // A missing field and one that is no number both end up empty here; each branch tests the
    // values it is going to use.
    const auto control = fields.size() > 1 ? Number(fields[1]) : std::nullopt;
    const auto value = fields.size() > 2 ? Number(fields[2]) : std::nullopt;
    if (name == "enter" && fields.size() == 1)
        actions.Enter();
    else if (name == "escape" && fields.size() == 1)
        actions.Escape();
    else if (name == "click" && fields.size() == 2 && control)
        actions.Click(*control);
    else if (name == "type" && fields.size() == 3 && control)
        actions.Type(*control, CString(fields[2]));
    else if (name == "select" && fields.size() == 3 && control && value)
        actions.Select(*control, *value);
    else if (name == "check" && fields.size() == 3 && control && value)
        actions.Check(*control, *value);
    else if (name == "dblclick" && fields.size() == 3 && control && value)
        actions.DoubleClick(*control, *value);
    else
        return false;
    return true;
}

// Decides by name, field count and number form whether a line is a step. The steps are carried out
// later without repeating these tests, so a loosened condition here needs a matching test there.
bool ScriptReader::ReadStep(const std::vector<std::string>& fields, Step& step)
{
    const std::string& name = fields[0];
    // The name is left out, so fields[0] is the step's first argument from here on.
    step.fields.assign(fields.begin() + 1, fields.end());
    const std::size_t count = step.fields.size();
    const auto first = count > 0 ? Number(step.fields[0]) : std::nullopt;
    const auto second = count > 1 ? Number(step.fields[1]) : std::nullopt;
    if (name == "box" && count == 1 && first) {
        step.kind = StepKind::Box;
        step.number = *first;
    } else if (name == "dialog" && (count == 1 || (count == 2 && second)) && first) {
        step.kind = StepKind::Dialog;
        step.number = *first;
        step.dialogId = second ? static_cast<UINT>(*second) : 0;
    } else if (name == "drive" && (count == 0 || (count == 1 && first))) {
        step.kind = StepKind::Drive;
        step.dialogId = first ? static_cast<UINT>(*first) : 0;
    } else if (name == "work" && count == 1 && first) {
        step.kind = StepKind::Work;
        step.dialogId = static_cast<UINT>(*first);
    } else if (name == "command" && count == 1 && first && *first > 0) {
        step.kind = StepKind::Command;
        step.number = *first;
    } else if (name == "choose" && count == 1) {
        step.kind = StepKind::Choose;
    } else if ((name == "select" && count >= 1) || ((name == "open" || name == "context") && count >= 2)) {
        // A select with one field is a click on the tab itself. Open and context need an item to
        // click, so they take at least a tab and one item.
        step.kind = name == "select" ? StepKind::Select : name == "open" ? StepKind::Open : StepKind::Context;
    } else if (name == "popup" && count == 1 && first && *first >= 0) {
        step.kind = StepKind::Popup;
        step.number = *first;
    } else if (name == "press" && count == 2 && first && second) {
        step.kind = StepKind::Press;
    } else if (name == "drag" && (count == 2 || (count == 3 && Number(step.fields[2]) && *Number(step.fields[2]) > 0)) &&
               first && second) {
        step.kind = StepKind::Drag;
        // A number given must be above 0, so 0 tells Drag that the field was left out.
        step.number = count == 3 ? *Number(step.fields[2]) : 0;
    } else if (name == "release" && count == 0) {
        step.kind = StepKind::Release;
    } else if (name == "snapshot" && count == 1 && !step.fields[0].empty()) {
        step.kind = StepKind::Snapshot;
    } else if (name == "closewindow" && count == 1) {
        step.kind = StepKind::CloseWindow;
    } else if (name == "wait" && count == 1 && first && *first >= 0) {
        step.kind = StepKind::Wait;
        step.number = *first;
    } else if (name == "clock" && count == 1) {
        step.kind = StepKind::Clock;
    } else if (name == "report" && count == 1) {
        step.kind = StepKind::Report;
    } else if (name == "close" && count == 0) {
        step.kind = StepKind::Close;
    } else {
        return false;
    }
    return true;
}

// All or nothing: the first bad line ends the reading with its line number in error, so a script
// with a mistake in its last line does not run halfway.
std::optional<std::vector<Step>> ScriptReader::Read(const std::string& path, std::string& error)
{
    std::ifstream file(path);
    if (!file) {
        error = "cannot read the script " + path;
        return std::nullopt;
    }
    std::vector<Step> steps;
    std::string line;
    int lineNumber = 0;
    bool inDrive = false;
    while (std::getline(file, line)) {
        ++lineNumber;
        // Scripts with Windows line ends leave a carriage return that would otherwise stick to the
        // last field and spoil its number.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Blank lines and comments may stand inside a drive block too. They are counted before
        // they are skipped, so the line numbers match the file.
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> fields = SplitFields(line);
        bool good = true;
        // Inside a block the lines are actions and belong to the step added last. That step
        // exists, since the flag is set just when a step has been accepted.
        if (inDrive) {
            if (fields.size() == 1 && fields[0] == "end")
                inDrive = false;
            else
                good = ReadAction(fields, steps.back().actions);
        } else {
            Step step;
            step.lineNumber = lineNumber;
            good = ReadStep(fields, step);
            // Read before the step is moved into the list below.
            inDrive = good && (step.kind == StepKind::Drive || step.kind == StepKind::Work);
            if (good)
                steps.push_back(std::move(step));
        }
        if (!good) {
            error = path + ":" + std::to_string(lineNumber) + ": not a step: " + line;
            return std::nullopt;
        }
    }
    // Without this test a forgotten "end" at the end of the file would go unnoticed. When more
    // steps follow, they are read as actions and fail there.
    if (inDrive) {
        error = path + ": a drive step has no line \"end\"";
        return std::nullopt;
    }
    return steps;
}

// ---- What the program shows ----

// The caption of the tab that shows the widget, or empty.
std::string TabCaptionOf(QWidget* widget)
{
    // The outer loop tries the widget and then its parents as the page; the inner one finds the
    // nearest tab window above it. Qt places a container between a QTabWidget and its pages, so
    // looking at the direct parent would not find the tab.
    for (QWidget* page = widget; page && page->parentWidget(); page = page->parentWidget())
        for (QWidget* up = page->parentWidget(); up; up = up->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(up)) {
                const int index = tabs->indexOf(page);
                if (index >= 0)
                    return tabs->tabText(index).toStdString();
                // The nearest tab window does not know this widget as a page, so the outer loop
                // climbs one step and asks again.
                break;
            }
    return {};
}

// Brings the tab that holds the widget forward, as a user clicks a tab before using what is on it;
// answers whether a tab had to come forward.
bool BringTabForward(QWidget* widget)
{
    for (QWidget* page = widget; page && page->parentWidget(); page = page->parentWidget())
        for (QWidget* up = page->parentWidget(); up; up = up->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(up)) {
                const int index = tabs->indexOf(page);
                if (index < 0)
                    break;
                // Already in front, so the caller needs no pause before it goes on.
                if (tabs->currentIndex() == index)
                    return false;
                tabs->setCurrentIndex(index);
                // A disabled tab stays behind: the step then goes on as it is.
                return tabs->currentIndex() == index;
            }
    return false;
}

// The tab window with a tab of that caption, and the tab's index; null when there is none.
QTabWidget* TabsWithCaption(QWidget& main, const std::string& caption, int& index)
{
    // The caller's index is the loop counter, so it is right when a tab is found. On a null result
    // it holds a leftover value and must not be used. The first tab with the caption wins.
    for (QTabWidget* tabs : main.findChildren<QTabWidget*>())
        for (index = 0; index < tabs->count(); ++index)
            if (tabs->tabText(index).toStdString() == caption)
                return tabs;
    return nullptr;
}

// Brings the tab of that caption forward, as a user clicks it: a tab's window may be made only
// when the tab is first shown. Answers whether a tab had to come forward.
bool BringTabForward(QWidget& main, const std::string& caption)
{
    int index = -1;
    QTabWidget* tabs = TabsWithCaption(main, caption, index);
    if (!tabs || tabs->currentIndex() == index)
        return false;
    tabs->setCurrentIndex(index);
    return tabs->currentIndex() == index;
}

std::string DockTitleOf(QWidget* widget)
{
    // Starts with the widget itself and stops at the nearest dock; outside a dock the title is
    // empty.
    for (QWidget* up = widget; up; up = up->parentWidget())
        if (auto* dock = qobject_cast<QDockWidget*>(up))
            return dock->windowTitle().toStdString();
    return {};
}

CString WindowText(CWnd& window)
{
    CString text;
    window.GetWindowText(text);
    return text;
}

} // namespace

// The pause between a click on a tab and the click on what it brought forward: long enough for
// what the program starts when a tab comes forward, a window timer included (those run 10 ms on
// at the earliest), to run first.
constexpr int kAfterTabClickMs = 30;

// The state of one run. Members are destroyed from last to first, so context goes before the rest
// and takes its waiting timers with it, and installed goes before the responder it refers to. Keep
// that order when adding members.
struct TestScript::Impl
{
    // Filled once before the run. RunNext holds references into it across whole steps, so it must
    // not grow or shrink meanwhile.
    std::vector<Step> steps;
    // Already points past a step while that step runs.
    std::size_t next = 0;
    // Set by a step that must run again once what it started is handled.
    bool stepAgain = false;
    std::ofstream report;
    ScriptedDialogResponder responder;
    ScriptedPointer pointer;
    std::unique_ptr<ScopedDialogResponder> installed;
    // This and the next counter mark how far the responder's lists were reported, so a report
    // tells just what came since the one before.
    std::size_t boxesReported = 0;
    std::size_t dialogsReported = 0;
    // The receiver of the timers: once it is gone, a timer still waiting does not call into this
    // object.
    QObject context;

    void Write(const std::vector<std::string>& fields);
    void Finished(const Step& step, const std::string& failure = {});
    void Answer(const Step& step);
    void RunNext();
    bool RunAction(const Step& step, std::string& failure);
    bool Command(const Step& step, std::string& failure);
    bool Select(const Step& step, std::string& failure);
    bool Popup(const Step& step, std::string& failure);
    bool Pointer(const Step& step, std::string& failure);
    bool CloseWindow(const Step& step, std::string& failure);
    bool WorkOpenDialog(const Step& step, std::string& failure);
    // Reports the popup menu's items and answers the command of the one showing text (0 when none).
    INT_PTR ChooseFromPopup(CObject* dialog, const std::string& text);
    // Writes the menu's items (with their ticks when asked); the command of the first item showing
    // wanted, 0 when none does.
    UINT ReportMenuItems(CMenu& menu, bool ticks, const std::string& wanted = {});
    void Report(const std::string& label);
    void WriteClock(const std::string& label);
    void ReportTrees(QWidget& main);
    void ReportWindows(CMDIFrameWnd& frame);
    void ReportPlacement(const std::string& title, CMDIChildWnd& child);
    void ReportRows(const std::string& window, QTreeView& view);
    void ReportDrivenDialogs();
};

void TestScript::Impl::Write(const std::vector<std::string>& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        report << (i ? "\t" : "") << Escaped(fields[i]);
    // Flushed after each record, so that the report is complete up to that point even when the
    // program ends abruptly.
    report << '\n' << std::flush;
}

// An empty failure means success, so whatever fails must leave a text. The number is the line in
// the script, not the position among the steps.
void TestScript::Impl::Finished(const Step& step, const std::string& failure)
{
    const std::string number = std::to_string(step.lineNumber);
    if (failure.empty())
        Write({"step", number, "ok"});
    else
        Write({"step", number, "failed", failure});
}

// Hands the answer to the responder and reports the step at once, so "ok" means that it was
// queued, not that a box used it. The choose text is copied into its function because that runs
// later, when a popup opens.
void TestScript::Impl::Answer(const Step& step)
{
    if (step.kind == StepKind::Box)
        responder.AnswerNextBox(step.number);
    else if (step.kind == StepKind::Dialog)
        responder.AnswerNextDialog(step.number, {}, step.dialogId);
    else if (step.kind == StepKind::Choose)
        responder.AnswerNextDialogBy([this, text = step.fields[0]](CObject* dialog) { return ChooseFromPopup(dialog, text); });
    else
        responder.DriveNextDialog(step.actions, step.dialogId);
    Finished(step);
}

// Runs answers in a row but at most one acting step per call, and comes back through a timer. The
// event loop gets its turn in between, so one step's posted messages are handled before the next
// step.
void TestScript::Impl::RunNext()
{
    while (next < steps.size()) {
        const Step& step = steps[next++];
        if (IsAnswer(step.kind)) {
            Answer(step);
            continue;
        }
        if (step.kind == StepKind::Wait) {
            // Reported when the wait begins, not when it is over.
            Finished(step);
            QTimer::singleShot(step.number, &context, [this] { RunNext(); });
            return;
        }
        if (step.kind == StepKind::Close) {
            Finished(step);
            // Written before the window is asked to close, as the program may end without coming
            // back here for the end of the script.
            if (next == steps.size())
                Write({"done"});
            // Posted, not sent, so that this call returns before the window starts to close.
            if (CWnd* main = AfxGetMainWnd())
                ::PostMessage(main->m_hWnd, WM_CLOSE, 0, 0);
            // Steps after a close go on if the event loop still runs, for example to look at a
            // question the closing brought up.
            if (next < steps.size())
                QTimer::singleShot(0, &context, [this] { RunNext(); });
            return;
        }
        std::string failure;
        // The next turn is scheduled after this returns. A command that stays inside a modal
        // dialog's event loop therefore holds the script here and no later step overtakes it.
        RunAction(step, failure);
        if (stepAgain) {
            stepAgain = false;
            // Steps back so that the same step runs again after the pause. It is not reported yet,
            // so the script line gets one result and not two.
            --next;
            QTimer::singleShot(kAfterTabClickMs, &context, [this] { RunNext(); });
            return;
        }
        Finished(step, failure);
        // What the step posted is handled before the next step runs.
        QTimer::singleShot(0, &context, [this] { RunNext(); });
        return;
    }
    // Reached when the list runs out, be it after an acting step, a wait or trailing answers.
    Write({"done"});
}

bool TestScript::Impl::RunAction(const Step& step, std::string& failure)
{
    switch (step.kind) {
    case StepKind::Command:
        return Command(step, failure);
    case StepKind::Select:
    case StepKind::Open:
    case StepKind::Context:
        return Select(step, failure);
    case StepKind::Popup:
        return Popup(step, failure);
    case StepKind::Press:
    case StepKind::Drag:
    case StepKind::Release:
    case StepKind::Snapshot:
        return Pointer(step, failure);
    case StepKind::CloseWindow:
        return CloseWindow(step, failure);
    case StepKind::Work:
        return WorkOpenDialog(step, failure);
    case StepKind::Report:
        Report(step.fields[0]);
        return true;
    case StepKind::Clock:
        WriteClock(step.fields[0]);
        return true;
    // Answers, waits and closes are dealt with in RunNext before it comes here.
    default:
        return true;
    }
}

bool TestScript::Impl::Command(const Step& step, std::string& failure)
{
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->m_hWnd) {
        failure = "no main window";
        return false;
    }
    const UINT id = static_cast<UINT>(step.number);
    // A user cannot pick a greyed command, so the step fails instead of forcing it through.
    if (!QueryCommandState(*main, id).enabled) {
        failure = "the command is disabled";
        return false;
    }
    // Sent, so it returns when the command is done, including a modal dialog it opens. The answers
    // for that dialog must stand before this step in the script.
    main->SendMessage(WM_COMMAND, id, 0);
    return true;
}

// Works in up to three passes. If the tab is not in front, it is brought forward and the step asks
// to run again; the later pass finds it in front and goes on to the item. A tab that is in front
// but has no tree is a failure, which keeps the step from repeating without end.
bool TestScript::Impl::Select(const Step& step, std::string& failure)
{
    CWnd* main = AfxGetMainWnd();
    QWidget* widget = main ? WidgetFromHandle(main->m_hWnd) : nullptr;
    if (!widget) {
        failure = "no main window";
        return false;
    }
    if (step.fields.size() == 1) {
        // The tab alone: a click on it.
        int index = -1;
        QTabWidget* tabs = TabsWithCaption(*widget, step.fields[0], index);
        if (!tabs) {
            failure = "no tab \"" + step.fields[0] + "\"";
            return false;
        }
        tabs->setCurrentIndex(index);
        return true;
    }
    for (QTreeWidget* tree : widget->findChildren<QTreeWidget*>()) {
        // The first field is the caption of the tab, so trees elsewhere are passed over.
        if (TabCaptionOf(tree) != step.fields[0])
            continue;
        // The click on the tab is a moment of its own: what the program does when a tab comes
        // forward (a palette lists its content once seen) runs before the item is picked.
        if (BringTabForward(tree)) {
            // True here means neither done nor failed: RunNext looks at stepAgain before it
            // reports.
            stepAgain = true;
            return true;
        }
        QTreeWidgetItem* item = nullptr;
        // Walks down one level per field. With the fields "Parts", "Walls" and "Outer", it looks
        // for "Walls" at the top of the tree and then for "Outer" among its children.
        for (std::size_t i = 1; i < step.fields.size(); ++i) {
            const QString text = QString::fromStdString(step.fields[i]);
            QTreeWidgetItem* found = nullptr;
            const int count = item ? item->childCount() : tree->topLevelItemCount();
            for (int child = 0; child < count && !found; ++child) {
                QTreeWidgetItem* candidate = item ? item->child(child) : tree->topLevelItem(child);
                // The text in the first column must match exactly, and the first match on a level
                // is taken.
                if (candidate->text(0) == text)
                    found = candidate;
            }
            if (!found) {
                failure = "no item \"" + step.fields[i] + "\"";
                return false;
            }
            item = found;
        }
        // Opens and scrolls the tree as far as needed, so that the item has a place on screen for
        // the clicks below.
        tree->scrollToItem(item);
        // The item is chosen as a click chooses it: the tree takes the focus first, so that what
        // follows the focused tree (the component list after a basis entry) follows it here too.
        tree->setFocus(Qt::MouseFocusReason);
        if (!tree->hasFocus()) {
            // A window the platform never activates (offscreen) gives no focus: tell the tree.
            QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
            QCoreApplication::sendEvent(tree, &focusIn);
        }
        tree->setCurrentItem(item);
        // The events go straight to the viewport, where item views take their mouse input. The
        // item is current by now, so a menu built for the selection sees the right one.
        if (step.kind == StepKind::Context) {
            // A right click on the middle of the item: the button goes down and comes up.
            const QPoint at = tree->visualItemRect(item).center();
            const QPoint global = tree->viewport()->mapToGlobal(at);
            QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
            QCoreApplication::sendEvent(tree->viewport(), &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(tree->viewport(), &release);
        }
        if (step.kind == StepKind::Open) {
            // A double click on the middle of the item, as the user's mouse makes it.
            const QPoint at = tree->visualItemRect(item).center();
            // Sent on its own, without the single press and release that come first with a real
            // mouse; the item was already made current above.
            QMouseEvent press(QEvent::MouseButtonDblClick, at, tree->viewport()->mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(tree->viewport(), &press);
        }
        return true;
    }
    // No tree stands on that tab yet, but its window may be made when it is shown. Once the tab is
    // in front this answers false and the step fails below.
    if (BringTabForward(*widget, step.fields[0])) {
        stepAgain = true;
        return true;
    }
    failure = "no tree on a tab \"" + step.fields[0] + "\"";
    return false;
}

bool TestScript::Impl::Pointer(const Step& step, std::string& failure)
{
    // Both numbers were tested by ReadStep, so they are read without a test. Press and Drag call
    // this; Release and Snapshot must not, as they have no two numbers.
    const auto at = [&step] { return POINT{*Number(step.fields[0]), *Number(step.fields[1])}; };
    switch (step.kind) {
    case StepKind::Press:
        return pointer.Press(at(), failure);
    case StepKind::Drag:
        return pointer.Drag(at(), step.number, failure);
    case StepKind::Release:
        return pointer.Release(failure);
    // RunAction sends four kinds here, and Snapshot is the one left.
    default:
        return pointer.Snapshot(step.fields[0], failure);
    }
}

// The document window of that title closed as its tab's close button closes it.
bool TestScript::Impl::CloseWindow(const Step& step, std::string& failure)
{
    auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    // Without an MDI frame the list is empty, so the step ends in the same failure as an unknown
    // title.
    for (CMDIChildWnd* child : frame ? frame->GetChildFrames() : std::vector<CMDIChildWnd*>{}) {
        if (WindowText(*child).str() != step.fields[0])
            continue;
        QWidget* content = WidgetFromHandle(child->m_hWnd);
        // The child's own widget is the content of an MDI sub-window, and closing that outer one
        // is what the close button does. A match without such a parent is passed over.
        if (auto* sub = content ? qobject_cast<QMdiSubWindow*>(content->parentWidget()) : nullptr) {
            sub->close();
            return true;
        }
    }
    failure = "no document window \"" + step.fields[0] + "\"";
    return false;
}

// The driver of a window that may go while it is worked (a sheet deletes itself when it closes):
// once its handle names it no more, it is closed and no action reaches it.
class OpenWindowDriver final : public DialogDriver
{
public:
    // The handle is noted while the dialog still exists, as it is what Alive later looks up.
    explicit OpenWindowDriver(CDialog& dialog) : m_handle(dialog.m_hWnd), m_dialog(&dialog), m_driver(MakeDialogDriver(dialog)) {}

    // The window is open already, so there is nothing to open; this just tells whether it is still
    // there.
    bool Open() override { return Alive(); }
    bool IsOpen() const override { return Alive() && m_driver->IsOpen(); }
    // A window that went away counts as cancelled.
    INT_PTR Result() const override { return Alive() ? m_driver->Result() : IDCANCEL; }
    bool SetText(int id, const CString& text) override { return Alive() && m_driver->SetText(id, text); }
    bool SetCheck(int id, int check) override { return Alive() && m_driver->SetCheck(id, check); }
    bool Select(int id, int index) override { return Alive() && m_driver->Select(id, index); }
    bool DoubleClick(int id, int index) override { return Alive() && m_driver->DoubleClick(id, index); }
    bool Click(int id) override { return Alive() && m_driver->Click(id); }
    bool Scroll(int id, int steps) override { return Alive() && m_driver->Scroll(id, steps); }
    bool PressEnter() override { return Alive() && m_driver->PressEnter(); }
    bool PressEscape() override { return Alive() && m_driver->PressEscape(); }
    bool PressTab() override { return Alive() && m_driver->PressTab(); }
    bool PressHelp() override { return Alive() && m_driver->PressHelp(); }
    bool CloseBox() override { return Alive() && m_driver->CloseBox(); }
    DialogSnapshot Snapshot() const override { return Alive() ? m_driver->Snapshot() : DialogSnapshot{}; }
    // The window stays: it is the program's, beside its others.
    void Finish() override {}

private:
    // The stored pointer is compared and not followed, so the test holds after the dialog is
    // deleted. Each forwarding method asks this first, since the action before may have closed the
    // window.
    bool Alive() const { return LookupWindow(m_handle) == m_dialog; }

    HWND m_handle;
    // Not owned, and may point to a deleted object once the window has closed.
    CDialog* m_dialog;
    std::unique_ptr<DialogDriver> m_driver;
};

// The open window of that dialog template, worked as a user works it while it stays beside the
// program's other windows.
bool TestScript::Impl::WorkOpenDialog(const Step& step, std::string& failure)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = dynamic_cast<CDialog*>(WindowOfWidget(widget));
        const DialogTemplate* shape = dialog ? dialog->GetTemplate() : nullptr;
        // The template's id names the dialog. A hidden window is passed over because a user could
        // not reach it; among several visible ones the first is worked.
        if (!shape || shape->id != step.dialogId || !widget->isVisible())
            continue;
        OpenWindowDriver driver(*dialog);
        // The request points to the driver above; both live until the actions are done.
        ModalRequest request;
        request.dialogId = step.dialogId;
        request.dialogName = dialog->GetWindowText();
        request.dialog = dialog;
        request.driver = &driver;
        if (!responder.WorkOpenDialog(request, step.actions))
            failure = "an action could not be done";
        // Actions that could not be done leave the text in failure, so this gives false for them.
        return failure.empty();
    }
    failure = "no open window of dialog " + std::to_string(step.dialogId);
    return false;
}

INT_PTR TestScript::Impl::ChooseFromPopup(CObject* dialog, const std::string& text)
{
    auto* menu = dynamic_cast<CMenu*>(dialog);
    // Something other than a menu gives 0, which stands for no command, and writes no items.
    return menu ? static_cast<INT_PTR>(ReportMenuItems(*menu, true, text)) : 0;
}

UINT TestScript::Impl::ReportMenuItems(CMenu& menu, bool ticks, const std::string& wanted)
{
    const UINT count = menu.GetMenuItemCount();
    UINT chosen = 0;
    // The count is -1 for a menu that cannot be counted. As an unsigned number that is the largest
    // there is, so without the test the loop would run on almost without end.
    for (UINT i = 0; count != static_cast<UINT>(-1) && i < count; ++i) {
        const UINT state = menu.GetMenuState(i, MF_BYPOSITION);
        if (state & MF_SEPARATOR) {
            Write({"item", "-"});
            continue;
        }
        CString text;
        menu.GetMenuString(i, text, MF_BYPOSITION);
        const std::string shown = WithoutMnemonics(text);
        // Greyed and disabled are two flags, and either one makes the item "0".
        std::vector<std::string> fields{"item", shown, (state & (MF_GRAYED | MF_DISABLED)) ? "0" : "1"};
        if (ticks)
            fields.push_back((state & MF_CHECKED) ? "1" : "0");
        Write(fields);
        // The first item with the text decides. The loop goes on after it, so the report holds the
        // whole menu whatever was chosen.
        if (chosen == 0 && !wanted.empty() && shown == wanted)
            chosen = menu.GetMenuItemID(static_cast<int>(i));
    }
    return chosen;
}

bool TestScript::Impl::Popup(const Step& step, std::string& failure)
{
    auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    CMenu* bar = frame ? frame->GetMenu() : nullptr;
    CMenu* popup = bar ? bar->GetSubMenu(step.number) : nullptr;
    if (!popup) {
        failure = "the menu bar has no menu " + std::to_string(step.number);
        return false;
    }
    // The index the menu bar tells: a maximised child's window menu comes first on the bar.
    BOOL maximized = FALSE;
    // The script counts the program's own menus. With a maximised child, menu 2 is announced as 3,
    // while the popup itself is still looked up as 2.
    const int shown = step.number + (frame->MDIGetActive(&maximized) && maximized ? 1 : 0);
    // Gives the program its usual chance to fill the menu and set its states before the items are
    // read. The popup is not shown on screen.
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup->m_hMenu),
                       MAKELONG(static_cast<WORD>(shown), 0));
    ReportMenuItems(*popup, false);
    return true;
}

void TestScript::Impl::ReportTrees(QWidget& main)
{
    for (QTreeWidget* tree : main.findChildren<QTreeWidget*>()) {
        const std::string dock = DockTitleOf(tree);
        const std::string tab = TabCaptionOf(tree);
        int reported = 0;
        // A stack of items still to be written, each with its depth, in place of recursion. Items
        // go on it last to first and so come off from top to bottom: A with children A1 and A2,
        // followed by B, is written as A, A1, A2, B with depths 0, 1, 1, 0.
        std::vector<std::pair<QTreeWidgetItem*, int>> pending;
        for (int i = tree->topLevelItemCount() - 1; i >= 0; --i)
            pending.emplace_back(tree->topLevelItem(i), 0);
        // The limit counts for each tree by itself, so a long one does not use up the lines of the
        // next.
        while (!pending.empty() && reported < kMostReportedRows) {
            const auto [item, depth] = pending.back();
            pending.pop_back();
            Write({"tree", dock, tab, std::to_string(depth), item->text(0).toStdString()});
            ++reported;
            for (int i = item->childCount() - 1; i >= 0; --i)
                pending.emplace_back(item->child(i), depth + 1);
        }
    }
}

void TestScript::Impl::ReportRows(const std::string& window, QTreeView& view)
{
    QAbstractItemModel* model = view.model();
    if (!model)
        return;
    const int columns = model->columnCount();
    for (int column = 0; column < columns; ++column)
        Write({"column", window, model->headerData(column, Qt::Horizontal).toString().toStdString()});
    // Counts the top rows of the model; rows below a parent are not looked at. The limit keeps a
    // long list from filling the report.
    const int rows = std::min(model->rowCount(), kMostReportedRows);
    for (int row = 0; row < rows; ++row) {
        std::vector<std::string> fields{"row", window};
        for (int column = 0; column < columns; ++column)
            fields.push_back(model->index(row, column).data().toString().toStdString());
        Write(fields);
    }
}

// Whether the child shows maximised, filling the frame's client area.
void TestScript::Impl::ReportPlacement(const std::string& title, CMDIChildWnd& child)
{
    Write({"placement", title, child.IsMaximized() ? "1" : "0"});
}

void TestScript::Impl::ReportWindows(CMDIFrameWnd& frame)
{
    CMDIChildWnd* active = frame.MDIGetActive();
    for (CMDIChildWnd* child : frame.GetChildFrames()) {
        const std::string title = WindowText(*child).str();
        Write({"window", title, child == active ? "1" : "0"});
        ReportPlacement(title, *child);
        // A QTreeWidget is a QTreeView as well and is left out here, because ReportTrees writes
        // those with their depth.
        if (QWidget* widget = WidgetFromHandle(child->m_hWnd))
            for (QTreeView* view : widget->findChildren<QTreeView*>())
                if (!qobject_cast<QTreeWidget*>(view))
                    ReportRows(title, *view);
    }
}

// Writes the records in a fixed order: label, title, menus, windows, trees, status, then the boxes
// and driven dialogs. The last two come from the responder, so they are written even when there is
// no main window.
void TestScript::Impl::Report(const std::string& label)
{
    Write({"report", label});
    CWnd* main = AfxGetMainWnd();
    if (main && main->m_hWnd) {
        Write({"title", WindowText(*main).str()});
        if (auto* frame = dynamic_cast<CMDIFrameWnd*>(main)) {
            if (CMenu* menu = frame->GetMenu()) {
                const UINT count = menu->GetMenuItemCount();
                for (UINT i = 0; count != static_cast<UINT>(-1) && i < count; ++i) {
                    CString text;
                    menu->GetMenuString(i, text, MF_BYPOSITION);
                    Write({"menu", WithoutMnemonics(text)});
                }
            }
            ReportWindows(*frame);
        }
        if (QWidget* widget = WidgetFromHandle(main->m_hWnd))
            ReportTrees(*widget);
        if (CWnd* status = main->GetDlgItem(kStatusBarId))
            Write({"status", WindowText(*status).str()});
    }
    const auto& boxes = responder.Boxes();
    // The counter is a member and keeps its place between reports, so a box is written once.
    for (; boxesReported < boxes.size(); ++boxesReported)
        Write({"box", boxes[boxesReported].caption.str(), boxes[boxesReported].text.str()});
    ReportDrivenDialogs();
}

// The moment the step ran, in nanoseconds of the machine's monotonic clock: the clock every
// process reads alike, so that whoever started the program can tell how long it took to get here
// without the cost of a full report in the figure.
void TestScript::Impl::WriteClock(const std::string& label)
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    Write({"clock", label, std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count())});
}

// Each dialog the script drove since the last report, and the items of its lists when it opened
// and after the script's last action.
void TestScript::Impl::ReportDrivenDialogs()
{
    const auto& driven = responder.Driven();
    for (; dialogsReported < driven.size(); ++dialogsReported) {
        const auto& dialog = driven[dialogsReported];
        Write({"dialog", std::to_string(dialog.dialogId), dialog.shown.caption.str()});
        // Two snapshots are written under the names "shown" and "last", so a reader can compare a
        // list before and after the actions. Pointers are paired to avoid copying the snapshots.
        for (const auto& [moment, snapshot] : {std::pair{"shown", &dialog.shown}, std::pair{"last", &dialog.last}})
            for (const ControlSnapshot& control : snapshot->controls) {
                // Controls without items get no line, so a missing line can mean an empty list.
                if (control.items.empty())
                    continue;
                std::vector<std::string> fields{"items", moment, std::to_string(control.id)};
                for (const CString& item : control.items)
                    fields.push_back(item.str());
                Write(fields);
            }
    }
}

TestScript::TestScript(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

TestScript::~TestScript() = default;

// Null means an ordinary run without a script. A script that cannot be used ends the program here
// with kBadScriptStatus, before any step has run.
std::unique_ptr<TestScript> TestScript::FromEnvironment()
{
    const char* script = std::getenv(kScriptVariable);
    if (!script || !*script)
        return nullptr;
    const char* reportPath = std::getenv(kReportVariable);
    std::string error;
    ScriptReader reader;
    // On failure the steps are empty and error holds the reason; both are looked at further down.
    auto steps = reader.Read(script, error);
    auto impl = std::make_unique<Impl>();
    if (steps && reportPath && *reportPath) {
        // Appends, so an existing report keeps its lines and those of this run follow.
        impl->report.open(reportPath, std::ios::app);
        if (!impl->report)
            error = std::string("cannot write the report ") + reportPath;
    } else if (steps) {
        error = std::string(kReportVariable) + " names no report file";
    }
    // All the failures above meet here through the one text. Past this point the steps are known
    // to be there, which the dereference below relies on.
    if (!error.empty()) {
        std::fprintf(stderr, "velmar: %s\n", error.c_str());
        std::exit(kBadScriptStatus);
    }
    impl->steps = std::move(*steps);
    // The hook is kept by a responder that lives inside the same Impl, so the pointer lasts as
    // long as the hook. Moving the unique_ptr afterwards does not move the object it points to.
    Impl* raw = impl.get();
    impl->responder.SetFailureHook([raw](const CString& problem) { raw->Write({"unanswered", problem.str()}); });
    return std::unique_ptr<TestScript>(new TestScript(std::move(impl)));
}

// Call this before Start, and before the program can open a box: it installs the responder and
// queues the answers at the head of the script. It stops at the first acting step, and RunNext
// goes on from there.
void TestScript::Prepare()
{
    m_impl->installed = std::make_unique<ScopedDialogResponder>(m_impl->responder);
    while (m_impl->next < m_impl->steps.size() && IsAnswer(m_impl->steps[m_impl->next].kind))
        m_impl->Answer(m_impl->steps[m_impl->next++]);
}

void TestScript::Start()
{
    Impl* impl = m_impl.get();
    // The first step waits for the event loop, so this returns without having run anything. The
    // timer is tied to context and is dropped if the script goes away first.
    QTimer::singleShot(0, &impl->context, [impl] { impl->RunNext(); });
}

} // namespace platform
