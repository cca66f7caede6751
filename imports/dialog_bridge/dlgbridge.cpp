/*
 * Stands between callers that hold CString values and dialogs that work on plain character
 * buffers. A typical function copies its texts into WorkBuffers, opens the dialog over the main
 * window, and copies the edited texts back depending on the answer. That condition differs: some
 * copy back on 1, some on any nonzero answer, some regardless, so check it before changing a
 * caller. The helpers at the top hold the shared rules for answers and for failed allocations.
 */
#include "imports/dialog_bridge/dlgbridge.h"

#include "imports/dialog_bridge/modulehandles.h"
#include "imports/dialog_bridge/workbuffer.h"
#include "imports/password_dialogs/pwd_dlgs.h"
#include "imports/project_model_editor/vlapiui_misc_edit.h"
#include "imports/registry/vlregistry.h"
#include "imports/spec_mapping/mapspcs_dlgs.h"

#include <cstring>
#include <new>

namespace {

// Sizes given to the buffers whose text a dialog may change, and to some that it only reads;
// ReadOnlyCopy measures its text instead.
constexpr std::size_t kName = 128;
constexpr std::size_t kText = 256;
constexpr std::size_t kList = 4096;

// The position in this table is the security level less one, so reordering the entries would
// change what stored marks mean.
constexpr const char* kSecurityMarks[4] = {"#$#@user", "#$#group", "@company", "#$itrwyw"};

HWND MainWindow()
{
    return sysutil_get_main_window();
}

// A buffer that the dialog only reads: the text's length plus one.
WorkBuffer ReadOnlyCopy(const char* text)
{
    // Null is treated as empty text. "Save" gets 5 bytes and an empty text 1, so there is no room
    // for a dialog to write anything longer.
    const char* t = text ? text : "";
    return WorkBuffer(std::strlen(t) + 1, t);
}

// Runs call; answers onFailure when a working buffer cannot be allocated.
template <typename Call>
int AnswerOr(int onFailure, Call call)
{
    // Functions that do not go through here let the exception reach their caller.
    try {
        return call();
    } catch (const std::bad_alloc&) {
        return onFailure;
    }
}

// The common ending of the password and value entries: the text comes back on 1, is emptied on
// 0; the result is 1 on any nonzero answer.
int KeepOnOneEmptyOnZero(int answer, const WorkBuffer& buffer, CString& text)
{
    // Any other nonzero answer, such as 2, leaves the text as it was and still gives 1.
    if (answer == 1)
        text = buffer.Text();
    else if (answer == 0)
        text.Empty();
    return answer != 0 ? 1 : 0;
}

// Answer 1 sets choice to 1, answer 2 sets it to 0, others leave it; 1 for a positive answer.
int TakeOneOfTwo(int answer, int& choice)
{
    // Answer 2 is a choice too: it gives the result 1 with choice 0. Answer 0 or a negative one
    // gives the result 0 and leaves choice alone.
    if (answer == 1)
        choice = 1;
    else if (answer == 2)
        choice = 0;
    return answer > 0 ? 1 : 0;
}

} // namespace

int dlgbridge_component_select(CString& text, CString& level1, CString& level2, CString& level3, CString& level4,
                               int value)
{
    CString* texts[5] = {&text, &level1, &level2, &level3, &level4};
    // The request holds only pointers into these buffers, so they must live until the texts have
    // been copied back.
    WorkBuffer buffers[5] = {{kName, text}, {kName, level1}, {kName, level2}, {kName, level3}, {kName, level4}};
    WorkBuffer block(sizeof(ComponentSelectionRequest));
    auto* request = reinterpret_cast<ComponentSelectionRequest*>(block.get());
    for (int i = 0; i < 5; ++i)
        request->texts[i] = buffers[i].get();
    request->value = value;
    mapspcs_dlgs_component_select(MainWindow(), request, 0);
    // All five texts are copied back whatever the answer is; the caller has to look at the
    // returned answer to know whether to use them.
    for (int i = 0; i < 5; ++i)
        *texts[i] = buffers[i].Text();
    return request->answer;
}

int dlgbridge_list_select(const char* title, const char* list, CString& value)
{
    WorkBuffer titleBuffer(kName, title), listBuffer(kList, list), valueBuffer(kName, value);
    mapspc_dlg_list_select(MainWindow(), titleBuffer.get(), listBuffer.get(), valueBuffer.get());
    // The value is replaced unconditionally and the result is always 1, so a caller can learn of a
    // choice only from the value.
    value = valueBuffer.Text();
    return 1;
}

int dlgbridge_dropdown_select(const char* list, CString& value, int x, int y)
{
    // No fixed buffers here: a long menu or task name is shown whole and comes back whole.
    CString chosen;
    // The choice goes into a separate string, so that value changes only on answer 1.
    const int answer = zov_dlgs_dropdown_select(MainWindow(), sysutil_get_instance(), list, chosen, x, y);
    if (answer == 1)
        value = chosen;
    return answer;
}

int dlgbridge_misc_edit(const char* list, CString& value, const char* title, int kind, int flag)
{
    // The choices are only read: every one of them is offered, however long the list.
    WorkBuffer listBuffer = ReadOnlyCopy(list), valueBuffer(kName, value), titleBuffer(kText, title);
    const int answer = vlapiui_misc_edit(MainWindow(), listBuffer.get(), valueBuffer.get(), titleBuffer.get(), kind, flag);
    // Any answer but 1 leaves the caller's value untouched and is passed on as it is.
    if (answer == 1)
        value = valueBuffer.Text();
    return answer;
}

int dlgbridge_saveas_descr(const char* existingNames, CString& name, const char* description, int value)
{
    WorkBuffer listBuffer(kList, existingNames), nameBuffer(kName, name), descriptionBuffer(kText, description);
    const int answer = zov_dlgs_saveas_descr(MainWindow(), listBuffer.get(), nameBuffer.get(), descriptionBuffer.get(), value);
    // The new name is taken only on 1; other answers are returned with the old name still in
    // place.
    if (answer == 1)
        name = nameBuffer.Text();
    return answer;
}

int dlgbridge_edit_project(const char* projectName, ProjectPropertyRow* rows, int count, int value)
{
    WorkBuffer nameBuffer = ReadOnlyCopy(projectName);
    // Only the project name is copied; the rows go to the dialog as the caller's own array, so
    // count must not exceed its length. The 16-bit answer is widened with its sign.
    const std::int16_t answer = zov_dlgs_edit_project(MainWindow(), nameBuffer.get(), rows, count, value);
    return static_cast<int>(answer);
}

bool dlgbridge_yes_or_no(const char* title, const char* message)
{
    WorkBuffer titleBuffer = ReadOnlyCopy(title), messageBuffer = ReadOnlyCopy(message);
    // Only answer 1 means yes; anything else the dialog returns becomes false.
    return zov_dlgs_yes_or_no(MainWindow(), titleBuffer.get(), messageBuffer.get()) == 1;
}

bool dlgbridge_confirm(const char* title, const char* message)
{
    WorkBuffer titleBuffer = ReadOnlyCopy(title), messageBuffer = ReadOnlyCopy(message);
    return zov_dlgs_confirm(MainWindow(), titleBuffer.get(), messageBuffer.get()) == 1;
}

int dlgbridge_filedlg(const char* text, const char* pattern, int mode, CString& path)
{
    // The path buffer starts without the caller's path, so what path held on entry plays no part.
    WorkBuffer textBuffer = ReadOnlyCopy(text), patternBuffer = ReadOnlyCopy(pattern), pathBuffer(kText);
    const int answer = zov_dlgs_filedlg(MainWindow(), mode == 1 ? 1 : 0, textBuffer.get(), patternBuffer.get(),
                                        pathBuffer.get());
    // Answer 0 empties path, so a caller that wants to keep its old path must save it first.
    path = answer != 0 ? pathBuffer.Text() : CString();
    return answer != 0 ? 1 : 0;
}

int dlgbridge_get_value(const char* title, const char* prompt, int length, CString& value)
{
    WorkBuffer titleBuffer = ReadOnlyCopy(title), promptBuffer = ReadOnlyCopy(prompt), valueBuffer(kText, value);
    // The length is passed on to the dialog separately; the buffer has the size kText whatever the
    // length is.
    const int answer = zov_dlgs_get_value(MainWindow(), length, titleBuffer.get(), promptBuffer.get(), valueBuffer.get());
    return KeepOnOneEmptyOnZero(answer, valueBuffer, value);
}

int dlgbridge_select_from_list(const char*, const char*, int)
{
    return 0;
}

int dlgbridge_eval_process(CString& firstText, CString& secondText, int value1, int value2, int& choice1,
                           int& choice2, int& choice3)
{
    return AnswerOr(-1, [&] {
        // The dialog works on a copy of the choices, so the caller's variables stay unchanged when
        // it answers 0.
        EvalChoiceRecord record{value1, value2, choice1, choice2, choice3};
        WorkBuffer firstBuffer(kText, firstText), secondBuffer(kText, secondText);
        // Starts at 1 so that the dialog is shown when the registry call leaves the variable
        // unwritten.
        DWORD displayResults = 1;
        VlRegGetInfoDW(HKEY_CURRENT_USER, "Settings", "DisplayResults", &displayResults);
        // With the setting at 0 no dialog opens: all three choices become 1, the answer is 1, and
        // both texts stay as they came.
        if (displayResults == 0) {
            choice1 = choice2 = choice3 = 1;
            return 1;
        }
        const int answer = zov_dlgs_eval_process(MainWindow(), firstBuffer.get(), secondBuffer.get(), &record);
        if (answer != 0) {
            choice1 = record.choice1;
            choice2 = record.choice2;
            choice3 = record.choice3;
            firstText = firstBuffer.Text();
            secondText = secondBuffer.Text();
        }
        return answer;
    });
}

int dlgbridge_develop_new_exist(const char* title, int& choice)
{
    return AnswerOr(0, [&] {
        WorkBuffer titleBuffer(kText, title);
        // A failed allocation gives 0 here, the same result as a dialog left without a choice.
        return TakeOneOfTwo(zov_dlgs_develop_new_exist(MainWindow(), titleBuffer.get()), choice);
    });
}

int dlgbridge_choose_one(const char* title, const char* firstChoice, const char* secondChoice, int& choice)
{
    return AnswerOr(-1, [&] {
        WorkBuffer titleBuffer(kText, title), firstBuffer(kText, firstChoice), secondBuffer(kText, secondChoice);
        const int answer = zov_dlgs_choose_one(MainWindow(), titleBuffer.get(), firstBuffer.get(), secondBuffer.get(), choice);
        // TakeOneOfTwo gives 0 or 1, so a result of -1 can only mean that memory ran out.
        return TakeOneOfTwo(answer, choice);
    });
}

int dlgbridge_item_report(CString& firstText, CString& secondText)
{
    return AnswerOr(-1, [&] {
        WorkBuffer firstBuffer(kText, firstText), secondBuffer(kText, secondText);
        const int answer = zov_dlgs_item_report(MainWindow(), firstBuffer.get(), secondBuffer.get());
        // Both texts come back even on answer 0.
        firstText = firstBuffer.Text();
        secondText = secondBuffer.Text();
        return answer;
    });
}

int dlgbridge_costbasis(const CStrList* names, const CStrList* values)
{
    std::string lines;
    // Pairs the lists by position up to the shorter one, as name, tab, value, newline. Names A and
    // B with the single value 5 give one line for A. When either list is null the dialog gets an
    // empty text.
    for (int i = 0; names && values && i < names->GetCount() && i < values->GetCount(); ++i)
        lines += names->GetAt(i).str() + '\t' + values->GetAt(i).str() + '\n';
    return zov_dlgs_costbasis(MainWindow(), lines.c_str());
}

int dlgbridge_about()
{
    return zov_dlgs_about(MainWindow());
}

int dlgbridge_map_function(CString& text, int& mappingScope, int& mapAndSelect, int& userInteraction,
                           std::int16_t& mapBasis, int& reviewSizingSelection, int& mapAndEvaluate,
                           int& autoStreamToLine)
{
    return AnswerOr(-1, [&] {
        // The record is filled and read back by member name because its order differs from that of
        // the parameters; a new option needs a line both before and after the call.
        MappingOptionsRecord options{};
        options.userInteraction = userInteraction;
        options.mapAndSelect = mapAndSelect;
        options.mappingScope = mappingScope;
        options.reviewSizingSelection = reviewSizingSelection;
        options.autoStreamToLine = autoStreamToLine;
        options.mapBasis = mapBasis;
        options.mapAndEvaluate = mapAndEvaluate;
        WorkBuffer textBuffer(kText, text);
        const int answer = mapspcs_map_function(MainWindow(), textBuffer.get(), &options);
        // Every option and the text are copied back whatever the answer is, so a caller must test
        // the answer before storing them.
        userInteraction = options.userInteraction;
        mapAndSelect = options.mapAndSelect;
        mappingScope = options.mappingScope;
        reviewSizingSelection = options.reviewSizingSelection;
        autoStreamToLine = options.autoStreamToLine;
        mapBasis = options.mapBasis;
        mapAndEvaluate = options.mapAndEvaluate;
        text = textBuffer.Text();
        return answer;
    });
}

int dlgbridge_show_errors(const char* messageFile)
{
    return AnswerOr(0, [&] {
        // The dialog gets a copy of the file's path; 0 is also the result when that copy cannot be
        // allocated.
        WorkBuffer pathBuffer(kText, messageFile);
        return zov_dlgs_show_errors(MainWindow(), pathBuffer.get());
    });
}

int dlgbridge_close_errors()
{
    return zov_dlgs_close_errors(MainWindow());
}

int dlgbridge_errors_enable_edit(int flag)
{
    return zov_dlgs_errors_enable_edit(MainWindow(), flag);
}

int dlgbridge_show_scan_errors(const char* messageFile, int flag)
{
    return AnswerOr(0, [&] {
        WorkBuffer pathBuffer(kText, messageFile);
        return zov_dlgs_show_scan_errors(MainWindow(), pathBuffer.get(), flag);
    });
}

const char* dlgbridge_area_types(const char* productCode)
{
    // The code is compared without regard to case, and one that matches no test gets the general
    // list at the end. The results are string literals, so the pointer stays valid and must not be
    // freed.
    const CString code = productCode;
    if (code.CompareNoCase("RXT") == 0 || code.CompareNoCase("Brindle") == 0)
        return "GRADE\nEXOPEN";
    if (code.CompareNoCase("Plexo") == 0)
        return "GRADE\nPAD\nFLOOR\nOPEN\nEXOPEN\nMODULE";
    return "GRADE\nPAD\nFLOOR\nOPEN\nEXOPEN";
}

int dlgbridge_area_info(CString& name, CString& areaType, CString& dimension1, CString& dimension2,
                        CString& dimension3, const char* units, int value)
{
    return AnswerOr(-1, [&] {
        char product[kText] = {};
        // The area types offered depend on the current product, so without one the dialog is not
        // opened and the result is -1.
        if (!VlRegGetProductInfo(HKEY_CURRENT_USER, "", "Current Product", product, sizeof product))
            return -1;
        // This array and the buffers below must keep the same order, since the texts are copied
        // back by index.
        CString* edited[5] = {&name, &areaType, &dimension1, &dimension2, &dimension3};
        WorkBuffer buffers[5] = {{kText, name}, {kText, areaType}, {kText, dimension1}, {kText, dimension2},
                                 {kText, dimension3}};
        WorkBuffer unitsBuffer(kText, units);
        const int answer = zov_dlgs_area_info(MainWindow(), buffers[0].get(), dlgbridge_area_types(product),
                                              buffers[1].get(), buffers[2].get(), buffers[3].get(), buffers[4].get(),
                                              unitsBuffer.get(), value);
        // On answer 0 none of the five texts changes.
        if (answer != 0)
            for (int i = 0; i < 5; ++i)
                *edited[i] = buffers[i].Text();
        return answer;
    });
}

int dlgbridge_comp_name(CString& name, const char* firstText, const char* secondText, const char* userTag)
{
    WorkBuffer nameBuffer(kName, name), firstBuffer(kName, firstText), secondBuffer(kName, secondText);
    // The tag goes to the dialog as the caller's own pointer, while the other three texts are
    // copied first.
    const int answer = zov_dlgs_comp_name(MainWindow(), nameBuffer.get(), firstBuffer.get(), secondBuffer.get(), userTag);
    if (answer == 1)
        name = nameBuffer.Text();
    return answer;
}

int dlgbridge_get_password(const char* title, const char* prompt, CString& password)
{
    WorkBuffer titleBuffer(kText, title), promptBuffer(kText, prompt), passwordBuffer(kText, password);
    const int answer = pwd_dlgs_get_password(MainWindow(), titleBuffer.get(), promptBuffer.get(), passwordBuffer.get());
    // Answer 0 empties the password passed in, so the caller's earlier text does not survive it.
    return KeepOnOneEmptyOnZero(answer, passwordBuffer, password);
}

int dlgbridge_change_password(const char* userName, CString& password)
{
    WorkBuffer userBuffer(kText, userName), passwordBuffer(kText, password);
    const int answer = pwd_dlgs_change_password(MainWindow(), userBuffer.get(), passwordBuffer.get());
    // The result is 1 for any nonzero answer, but the new password is taken only on 1.
    return KeepOnOneEmptyOnZero(answer, passwordBuffer, password);
}

int dlgbridge_set_password(CString& password)
{
    WorkBuffer passwordBuffer(kText, password);
    return KeepOnOneEmptyOnZero(pwd_dlgs_set_password(MainWindow(), passwordBuffer.get()), passwordBuffer, password);
}

int dlgbridge_get_user_password(const char* users, CString& userName, CString& password)
{
    // The name offered and the name entered have separate buffers; the two output buffers start
    // without a text.
    WorkBuffer userBuffer(kText, userName), usersBuffer = ReadOnlyCopy(users), userOut(kText), passwordOut(kText);
    const int answer = pwd_dlgs_get_user_password(MainWindow(), userBuffer.get(), usersBuffer.get(), userOut.get(),
                                                  passwordOut.get());
    // Both calls get the same answer and so give the same result, which is why this one is
    // dropped. Name and password are thus taken together or emptied together.
    KeepOnOneEmptyOnZero(answer, userOut, userName);
    return KeepOnOneEmptyOnZero(answer, passwordOut, password);
}

int dlgbridge_new_user_password(CString& userName, CString& password)
{
    WorkBuffer userBuffer(kText, userName), userOut(kText), passwordOut(kText);
    const int answer = pwd_dlgs_new_user_password(MainWindow(), userBuffer.get(), userOut.get(), passwordOut.get());
    // As for an existing user, one answer decides both texts: 1 takes them and 0 empties them.
    KeepOnOneEmptyOnZero(answer, userOut, userName);
    return KeepOnOneEmptyOnZero(answer, passwordOut, password);
}

int dlgbridge_modify_project_security(const char* projectName, CString& mark)
{
    // Stays 0 when the mark matches no entry. The third entry gives level 3, and if the dialog
    // returns level 2 the mark becomes the entry at index 1.
    int level = 0;
    for (int i = 0; i < 4; ++i)
        if (mark == kSecurityMarks[i])
            level = i + 1;
    // The dialog is given an upper-case copy of the name; the caller's text is not changed.
    CString upper = projectName;
    upper.MakeUpper();
    WorkBuffer nameBuffer(kText, upper);
    const int answer = pwd_dlgs_modify_project_security(MainWindow(), nameBuffer.get(), &level);
    // The range test protects the table index below. Outside 1 to 4, or on another answer, mark
    // keeps its value and the result is 0.
    if (answer != 1 || level < 1 || level > 4)
        return 0;
    mark = kSecurityMarks[level - 1];
    return 1;
}
