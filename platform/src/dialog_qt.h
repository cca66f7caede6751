// The platform's private side of dialogs: the dialog's widget, its state, the dialog font and
// the making of a template's controls.
#pragma once

#include "platform/dialog.h"
#include "platform/dlgtemplate.h"
#include "platform/src/wnd_qt.h"

#include <QtGui/QFont>
#include <QtWidgets/QDialog>

#include <memory>
#include <vector>

namespace platform {

// The font of a template's face and size at the screen's resolution, and its base units.
QFont DialogQFont(const CString& face, int pointSize);
DialogBaseUnits BaseUnitsOf(const QFont& font);

// A new, windowless control object of the class a template's window class names (a plain
// window for a class no control answers to).
std::unique_ptr<CWnd> MakeTemplateControl(const CString& windowClass);

// Widens static, button, check box and radio button controls whose one-line text would not
// fit, into free room beside them (never over another control or past the dialog's edge).
void FitTextsToControls(CWnd& dialog, const QFont& font);
// The room a control's text needs beyond the text itself (a check box's box, a button's
// margins), in pixels; -1 for controls whose text is not checked.
int TextChromeWidth(const CWnd& control);
// Whether a control shows its text on one line (a static of one line's height, any button).
bool ShowsOneLine(const CWnd& control, const QFont& font);

// What the keys Enter, Escape and Tab do in a dialog.
bool DialogEnterKey(CDialog& dialog);
bool DialogEscapeKey(CDialog& dialog);
void DialogTabKey(CDialog& dialog, bool backwards);
// The control of the dialog that has the focus, or null.
CWnd* FocusedControl(const CWnd& dialog);
// The same on the dialog or any child dialog of it (a property page).
CWnd* FocusedDescendant(const CWnd& dialog);

class DialogWidget : public QDialog
{
public:
    explicit DialogWidget(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace platform

struct CDialog::DialogImpl
{
    UINT templateId = 0;
    std::unique_ptr<platform::DialogTemplate> ownTemplate;   // a template the caller built
    const platform::DialogTemplate* dialogTemplate = nullptr;
    QFont font;
    platform::DialogBaseUnits base;
    // The controls the template made that no member has taken over.
    std::vector<std::unique_ptr<CWnd>> templateControls;
    UINT defaultId = 0;
    INT_PTR result = 0;
    bool ended = false;
    bool modal = false;
    bool inModalLoop = false;

    const platform::DialogTemplate* Template() const;
};
