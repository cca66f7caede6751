// A modal dialog of the imported dialog libraries as this program shows it: a title, texts the
// user reads, texts the user edits (each bound to one of the library's fixed-size buffers),
// numbers, and buttons that end it with the library's answers.
//
// It is a CDialog on a template laid out from its fields (a label and a control per row, the
// buttons below; each column and button as wide as its texts need at the dialog font), run
// through the platform's dialog service under the name of the library function: a test
// answers it with a scripted result and fills its fields through Set and SetNumber, or works
// it by control id (fields from 1000 in the order added). Every button but the last takes what
// the user entered; the last, Escape and the close box take nothing. After it ends, whatever
// the answer, every edited text is written back into its buffer (cut to the buffer's size)
// and every number into its variable: what the caller keeps of them is the caller's rule.
#pragma once

#include "platform/dialog.h"
#include "platform/dlgtemplate.h"

#include <cstddef>
#include <optional>
#include <vector>

class CStandInDialog : public CDialog
{
public:
    CStandInDialog(const char* name, const char* title);
    ~CStandInDialog() override;

    static constexpr int kFirstFieldId = 1000;
    static constexpr int kFirstButtonId = 3000;

    // A text the user reads.
    void AddInfo(const char* key, const char* text);
    // A text the user edits, bound to buffer of capacity bytes; maxLength (when not -1) limits
    // the text further.
    void AddText(const char* key, char* buffer, std::size_t capacity, int maxLength = -1);
    // A text the user edits that the dialog never shows (a password): masked as it is typed,
    // and wiped from the dialog when the dialog goes.
    void AddSecret(const char* key, char* buffer, std::size_t capacity);
    // A text the user picks from a "\n"-separated list of choices (or types).
    void AddChoice(const char* key, char* buffer, std::size_t capacity, const char* choices);
    void AddNumber(const char* key, int* value);
    // Shows label in place of the key beside the field (the key stays the field's name for
    // Get, Set and FieldId); false for an unknown key.
    bool SetLabel(const char* key, const char* label);
    // Buttons left to right; the first is the default, the last answers Escape and the close box.
    // Without buttons the dialog has "OK" (1) and "Cancel" (0).
    void AddButton(const char* text, int answer);
    // Makes the button of that answer the one Enter presses (the first one otherwise).
    void SetDefaultButton(int answer) { m_defaultAnswer = answer; }

    // Shows the dialog owned by owner and answers the ending button's answer.
    int Run(HWND owner);
    // The control id of a field, or -1.
    int FieldId(const char* key) const;
    // The control id of the button with that text, or -1.
    int ButtonId(const char* text) const;

    const CString& Name() const { return m_name; }
    const CString& Title() const { return m_title; }
    HWND Owner() const { return m_owner; }
    bool Has(const char* key) const;
    // The current text of a field (info, text or choice); empty for an unknown key.
    CString Get(const char* key) const;
    // Changes an edited text or choice as the user would; refused (false) for an unknown or
    // read-only key. The text is cut to what the field accepts.
    bool Set(const char* key, const CString& text);
    int GetNumber(const char* key) const;
    bool SetNumber(const char* key, int value);

    enum class Kind { Info, Text, Choice, Number };
    struct Field
    {
        CString key;
        CString label;   // shown beside the field; the key when empty
        Kind kind = Kind::Info;
        CString text;
        CString choices;
        char* buffer = nullptr;
        std::size_t capacity = 0;
        int maxLength = -1;
        bool masked = false;
        int* number = nullptr;
        int numberValue = 0;
    };
    struct Button
    {
        CString text;
        int answer = 0;
    };
    const std::vector<Field>& Fields() const { return m_fields; }
    const std::vector<Button>& Buttons() const { return m_buttons; }

protected:
    CString GetModalName() const override { return m_name; }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The template laid out from the fields and buttons, every text shown whole.
    platform::DialogTemplate MakeForm() const;
    void AddButtonRow(platform::DialogTemplate& form, int top, int fieldsWidth) const;
    // IDOK for the first button, IDCANCEL for the last, the others from kFirstButtonId.
    int ButtonIdAt(int index) const;
    int DefaultButtonIndex() const;
    Field* Find(const char* key);
    const Field* Find(const char* key) const;
    int LimitOf(const Field& f) const;
    void EndWithButton(std::size_t index, bool takeEntries);
    void WriteBack();

    CString m_name;
    CString m_title;
    HWND m_owner = nullptr;
    std::vector<Field> m_fields;
    std::vector<Button> m_buttons;
    std::optional<int> m_defaultAnswer;
};

// Copies text into a library buffer of capacity bytes, cut to fit and always terminated.
void CopyToBuffer(const CString& text, char* buffer, std::size_t capacity);
// The text of a library buffer of capacity bytes (which need not be terminated).
CString TextOfBuffer(const char* buffer, std::size_t capacity);
