// The specifications dialog as a window on one object that outlives its editor: the object's
// values shown, read again on request keeping what the user typed, and written back on save.
// The specification window and the component's spec sheet are such windows.
#pragma once

#include "imports/project_model_editor/slotform.h"
#include "imports/project_model_editor/specsdlg.h"

#include <memory>
#include <vector>

class CvlObject;

class CvlObjectFormWindow : public CvlSpecsEditorDialog
{
    DECLARE_DYNAMIC(CvlObjectFormWindow)
public:
    // Reads the values again from the object's file; what the user typed and has not saved stays.
    void Refresh();
    // Whether a value shown differs from the one read (typed and not saved).
    bool IsModified() const;
    // The form's fields as the specifications dialog lists them: labelled, with their choices.
    static std::vector<Entry> EntriesOf(const CvlSlotForm& form);

protected:
    // The window takes the object over with its form (the object's values, FormOf), and what
    // the object was opened in (kept while the window lives, as the object may refer to it;
    // null when it needs nothing).
    CvlObjectFormWindow(UINT templateId, std::unique_ptr<CvlObject> object, std::shared_ptr<const CvlObject> opener,
                        CvlSlotForm form, CWnd* owner);
    static CvlSlotForm FormOf(CvlObject& object);
    // Writes what is shown and commits the object: 1 when done; 0 with what failed (empty when
    // nobody said).
    int WriteShown(CString& failure);
    CvlObject& Object() const { return *m_object; }

private:
    std::shared_ptr<const CvlObject> m_parent;   // outlives the object, which may refer to it
    std::unique_ptr<CvlObject> m_object;
    CvlSlotForm m_form;
};
