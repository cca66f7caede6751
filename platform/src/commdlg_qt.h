// The platform's private side of the common dialogs: the driver that lets a script fill their
// fields by id and press OK, which runs the same check as the dialog a user sees.
#pragma once

#include "platform/commdlg.h"
#include "platform/dialogservice.h"

#include <functional>
#include <vector>

namespace platform {

class FieldDialogDriver : public DialogDriver
{
public:
    struct Field
    {
        int id = 0;
        CString windowClass;          // "Edit", "ComboBox" or "Button" (check box)
        CString text;
        int check = -1;
        std::vector<CString> items;
        int selection = -1;
    };
    using Accept = std::function<bool(FieldDialogDriver& driver)>;

    static Field MakeField(int id, const char* windowClass, const CString& text, std::vector<CString> items = {},
                           int check = -1)
    {
        Field field;
        field.id = id;
        field.windowClass = windowClass;
        field.text = text;
        field.items = std::move(items);
        field.check = check;
        for (std::size_t i = 0; i < field.items.size(); ++i)
            if (field.items[i].CompareNoCase(text.c_str()) == 0)
                field.selection = static_cast<int>(i);
        return field;
    }

    FieldDialogDriver(CString caption, std::vector<Field> fields, Accept accept);

    bool Open() override;
    bool IsOpen() const override { return m_open; }
    INT_PTR Result() const override { return m_result; }
    bool SetText(int id, const CString& text) override;
    bool SetCheck(int id, int check) override;
    bool Select(int id, int index) override;
    bool DoubleClick(int, int) override { return false; }
    bool Click(int id) override;
    bool Scroll(int, int) override { return false; }
    bool PressEnter() override { return Click(IDOK_FIELD); }
    bool PressEscape() override { return Click(IDCANCEL_FIELD); }
    bool PressTab() override { return m_open; }
    bool PressHelp() override { return m_open; }
    bool CloseBox() override { return Click(IDCANCEL_FIELD); }
    DialogSnapshot Snapshot() const override;
    void Finish() override {}

    const Field* Find(int id) const;
    CString Text(int id) const;
    int Selection(int id) const;
    int Check(int id) const;
    // Whether the user changed the field since the dialog opened.
    bool Changed(int id) const;

private:
    static constexpr int IDOK_FIELD = 1;
    static constexpr int IDCANCEL_FIELD = 2;
    Field* FindField(int id);

    CString m_caption;
    std::vector<Field> m_fields;
    std::vector<Field> m_initial;
    Accept m_accept;
    bool m_open = false;
    INT_PTR m_result = 2;
};

// The chosen names in a file name field: one name, or several each in double quotes.
std::vector<CString> SplitFileNames(const CString& text);

// The window a common dialog belongs to: the parent given, else the main window (null when
// there is none).
HWND CommonDialogOwner(CWnd* parent);

// Runs a common dialog through the dialog service under name: show makes the real dialog for
// a user, the driver serves a script.
INT_PTR RunCommonDialog(CObject& dialog, const CString& name, DialogDriver& driver, const std::function<INT_PTR()>& show);

} // namespace platform
