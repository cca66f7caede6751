// The specifications editor on a text specification file (a code of accounts): its entries
// listed by their symbol, each with its description to edit. Header lines, comments and item
// numbers stay as they are; OK writes the file whole, Cancel leaves it alone. Edit is modal, so
// the edit is over when it answers.
#pragma once

#include "imports/project_model_editor/objecteditors.h"

#include <string>
#include <vector>

class CvlProjectFlatConfigUI : public CvlProjectConfigUI
{
public:
    CvlProjectFlatConfigUI(unsigned userInstance, int code, const char* path);

    // A readable text file within the bound holding at least one entry.
    int IsValid() const override;
    // 1 when the user ended with OK and the file was written.
    int EditWithDlg(HWND owner = nullptr) override;
    int Edit(HWND owner = nullptr) override { return EditWithDlg(owner); }

private:
    // One entry line of the file: where its description lies in the text.
    struct EntryLine
    {
        std::string symbol;
        std::string description;
        std::size_t descriptionAt = 0;
        std::size_t descriptionLength = 0;
        bool hasTab = false;   // an entry of a symbol alone has none yet
    };
    void Read();
    std::string TextWith(const std::vector<std::string>& descriptions) const;

    std::string m_path;
    std::string m_text;
    std::string m_title;
    std::vector<EntryLine> m_entries;
    bool m_valid = false;
};
