// CEdit on QLineEdit (one line) or QPlainTextEdit (ES_MULTILINE). A multi-line edit keeps
// "\n" inside and hands the program "\r\n" line breaks, as the program's texts have them.
#include "platform/src/controls_qt.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QValidator>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include <climits>

IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace {

// Stands in until LimitText stores a limit on the widget, and is also the first maximum length
// given to a new single-line edit, so that GetLimitText and QLineEdit agree from the start.
constexpr int kDefaultLimit = 30000;
// The limit and the password character live on the widget as dynamic properties, because the free
// functions and signal handlers here are handed a widget and not the CEdit.
constexpr char kLimitProperty[] = "velmarLimit";
constexpr char kPasswordCharProperty[] = "velmarPasswordChar";

// Changes pairs only: "a\r\nb" (4 characters) becomes "a\nb" (3), while a lone "\r" stays as it
// is.
QString ToEditBreaks(const QString& text)
{
    QString inner = text;
    inner.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return inner;
}

// Expects bare "\n" breaks, as toPlainText gives them; a text already holding "\r\n" would come
// out with "\r\r\n".
QString ToProgramBreaks(const QString& text)
{
    QString outer = text;
    outer.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return outer;
}

// Finds the CWnd that belongs to the widget and sends the code under its handle. A widget without
// a CWnd sends nothing.
void NotifyFocus(QWidget* widget, UINT code)
{
    if (CWnd* wnd = platform::WindowOfWidget(widget))
        platform::NotifyParentCommand(wnd->m_hWnd, code);
}

class LineEditWidget : public QLineEdit
{
public:
    explicit LineEditWidget(QWidget* parent) : QLineEdit(parent) {}

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        // The base class runs first, so Qt's own focus handling is finished when the parent hears
        // of the change and perhaps acts on the edit.
        QLineEdit::focusInEvent(event);
        NotifyFocus(this, EN_SETFOCUS);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        NotifyFocus(this, EN_KILLFOCUS);
    }
};

// Enter makes a new line only with ES_WANTRETURN; otherwise it goes on to the dialog, as
// Escape always does.
class MultiLineEditWidget : public QPlainTextEdit
{
public:
    explicit MultiLineEditWidget(QWidget* parent) : QPlainTextEdit(parent) {}
    // Set by ApplyEditStyle from ES_WANTRETURN.
    bool m_wantReturn = false;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if ((enter && !m_wantReturn) || event->key() == Qt::Key_Escape) {
            // Qt treats a key event as handled unless it is ignored; ignore() is what passes the
            // key on to the parent widget.
            event->ignore();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QPlainTextEdit::focusInEvent(event);
        NotifyFocus(this, EN_SETFOCUS);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QPlainTextEdit::focusOutEvent(event);
        NotifyFocus(this, EN_KILLFOCUS);
    }
};

// Upper case, lower case and digits only, as the ES_ styles ask.
class EditRuleValidator : public QValidator
{
public:
    EditRuleValidator(DWORD style, QObject* parent) : QValidator(parent), m_style(style) {}
    // QLineEdit takes back an edit judged Invalid. The case rules change the input in place
    // instead of refusing it, and ES_UPPERCASE wins if both case styles are set. Empty input is
    // Acceptable even with ES_NUMBER, so the field can be cleared.
    State validate(QString& input, int&) const override
    {
        if (m_style & ES_UPPERCASE)
            input = input.toUpper();
        else if (m_style & ES_LOWERCASE)
            input = input.toLower();
        if (m_style & ES_NUMBER)
            for (QChar c : input)
                if (!c.isDigit())
                    return Invalid;
        return Acceptable;
    }

private:
    DWORD m_style;
};

int LimitOf(const QWidget* widget)
{
    // An unset property gives an invalid QVariant, which means that LimitText has not been called
    // for this widget.
    const QVariant limit = widget->property(kLimitProperty);
    return limit.isValid() ? limit.toInt() : kDefaultLimit;
}

// The text as the program sees it: a multi-line edit holding "a\nb" answers "a\r\nb".
QString TextOf(const QWidget* widget)
{
    if (auto* line = qobject_cast<const QLineEdit*>(widget))
        return line->text();
    if (auto* multi = qobject_cast<const QPlainTextEdit*>(widget))
        return ToProgramBreaks(multi->toPlainText());
    return QString();
}

// Brings an existing widget in line with the style bits. It can run again on the same widget, as
// SetPasswordChar does, so each setting is written for both the set and the cleared bit.
void ApplyEditStyle(QWidget* widget, DWORD style)
{
    Qt::Alignment alignment = Qt::AlignLeft;
    if (style & ES_CENTER)
        alignment = Qt::AlignHCenter;
    else if (style & ES_RIGHT)
        alignment = Qt::AlignRight;
    // StrongFocus takes focus by Tab and by click; without WS_TABSTOP the Tab key passes the edit
    // by.
    widget->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->setAlignment(alignment | Qt::AlignVCenter);
        line->setReadOnly(style & ES_READONLY);
        line->setFrame(style & WS_BORDER);
        line->setEchoMode((style & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
        // setValidator does not delete the validator it replaces, and the old one is a child of
        // the line edit, so without this one more would pile up at each restyling.
        delete line->validator();
        line->setValidator((style & (ES_UPPERCASE | ES_LOWERCASE | ES_NUMBER)) ? new EditRuleValidator(style, line)
                                                                               : nullptr);
    } else if (auto* multi = dynamic_cast<MultiLineEditWidget*>(widget)) {
        multi->setReadOnly(style & ES_READONLY);
        multi->m_wantReturn = (style & ES_WANTRETURN) != 0;
        multi->setLineWrapMode((style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        multi->setFrameStyle((style & WS_BORDER) ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
        multi->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        multi->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    }
}

// Keeps a multi-line edit within its limit: what the user typed beyond it is taken back.
void EnforceMultiLineLimit(QPlainTextEdit* multi)
{
    const int limit = LimitOf(multi);
    const QString text = multi->toPlainText();
    if (limit <= 0 || text.size() <= limit)
        return;
    // setPlainText would emit textChanged again and re-enter the handler that called this
    // function. With signals blocked, the handler sends one EN_CHANGE for the whole step.
    QSignalBlocker blocker(multi);
    QTextCursor cursor = multi->textCursor();
    // setPlainText moves the cursor to the start, so its place is saved first and kept inside the
    // shortened text. The cut falls at the end: with a limit of 5, typing X after "ab" in "abcde"
    // leaves "abXcd" and the cursor at 3.
    const int position = std::min<int>(cursor.position(), limit);
    multi->setPlainText(text.left(limit));
    cursor = multi->textCursor();
    cursor.setPosition(position);
    multi->setTextCursor(cursor);
}

// Builds a cursor with its anchor at start and its caret at end. QTextCursor does not accept
// positions outside the document, hence the clamping: in a text of 10 characters, 2 and -1 select
// 2 to 10. Positions count a line break as one character.
QTextCursor SelectionCursor(QPlainTextEdit* multi, int start, int end)
{
    QTextCursor cursor(multi->document());
    const int length = static_cast<int>(multi->toPlainText().size());
    start = std::clamp(start, 0, length);
    end = (end < 0 || end > length) ? length : end;
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    return cursor;
}

} // namespace

CEdit::CEdit()
{
    // No widget is made here; the constructor fills in the hooks that make, style, prepare, write
    // and read one. The hooks keep no pointer to this CEdit: they work on the widget, style and
    // handle passed to them.
    Impl& impl = WndImpl();
    impl.makeStyledWidget = [](QWidget* parent, DWORD style) -> QWidget* {
        if (style & ES_MULTILINE)
            return new MultiLineEditWidget(parent);
        auto* line = new LineEditWidget(parent);
        line->setMaxLength(kDefaultLimit);
        return line;
    };
    impl.applyStyle = &ApplyEditStyle;
    impl.prepareWidget = [](QWidget* widget, HWND hWnd) {
        // The widget is also the context object of the connection, so Qt drops the handler
        // together with the widget.
        if (auto* line = qobject_cast<QLineEdit*>(widget))
            QObject::connect(line, &QLineEdit::textChanged, line,
                             [hWnd] { platform::NotifyParentCommand(hWnd, EN_CHANGE); });
        if (auto* multi = qobject_cast<QPlainTextEdit*>(widget))
            QObject::connect(multi, &QPlainTextEdit::textChanged, multi, [hWnd, multi] {
                // The limit is enforced before the parent is told, so a parent that reads the text
                // on EN_CHANGE gets the shortened one.
                EnforceMultiLineLimit(multi);
                platform::NotifyParentCommand(hWnd, EN_CHANGE);
            });
    };
    impl.applyText = [](QWidget* widget, const QString& text) {
        if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            // The limit stops typing only: the program's text is taken whole.
            line->setMaxLength(std::max(LimitOf(widget), static_cast<int>(text.size())));
            // setText cuts at the maximum length, so that had to be raised first. With a limit of
            // 5, a text of 8 raises it to 8, and a later text of 3 brings it back to 5.
            line->setText(text);
            line->setModified(false);
        } else if (auto* multi = qobject_cast<QPlainTextEdit*>(widget)) {
            multi->setPlainText(ToEditBreaks(text));
            // Text set by the program does not count as a change by the user, which is what
            // GetModify reports.
            multi->document()->setModified(false);
        }
    };
    impl.readText = &TextOf;
}

CEdit::~CEdit() = default;

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

// Needs the widget: a limit set before the window is created is dropped. For a multi-line edit the
// number is only stored, and takes effect at the next text change.
void CEdit::LimitText(int nChars)
{
    QWidget* widget = WndImpl().widget;
    if (!widget)
        return;
    // Zero or a negative number asks for no limit, and GetLimitText then answers INT_MAX.
    const int limit = nChars <= 0 ? INT_MAX : nChars;
    // The property keeps the limit as asked for, even where the line edit's maximum length must be
    // larger to hold the present text.
    widget->setProperty(kLimitProperty, limit);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        // QLineEdit would cut a longer text at once; the limit only stops typing.
        const int length = static_cast<int>(line->text().size());
        line->setMaxLength(std::max(limit, length));
    }
}

UINT CEdit::GetLimitText() const
{
    QWidget* widget = WndImpl().widget;
    return widget ? static_cast<UINT>(LimitOf(widget)) : 0;
}

// A negative start removes the selection, and a negative or too large end means the end of the
// text, so (0, -1) selects everything.
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL)
{
    if (auto* line = platform::WidgetAs<QLineEdit>(*this)) {
        if (nStartChar < 0) {
            line->deselect();
            return;
        }
        const int length = static_cast<int>(line->text().size());
        const int end = (nEndChar < 0 || nEndChar > length) ? length : nEndChar;
        const int start = std::min(nStartChar, length);
        // The length may be negative, and Qt then selects backwards: (5, 2) becomes start 5 and
        // length -3, which selects 2 to 5 with the cursor at 2.
        line->setSelection(start, end - start);
    } else if (auto* multi = platform::WidgetAs<QPlainTextEdit>(*this)) {
        if (nStartChar < 0) {
            QTextCursor cursor = multi->textCursor();
            cursor.clearSelection();
            multi->setTextCursor(cursor);
            return;
        }
        multi->setTextCursor(SelectionCursor(multi, nStartChar, nEndChar));
    }
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    // Both stay 0 if there is no widget to ask.
    nStartChar = nEndChar = 0;
    if (auto* line = platform::WidgetAs<QLineEdit>(*this)) {
        if (line->hasSelectedText()) {
            nStartChar = line->selectionStart();
            nEndChar = line->selectionEnd();
        } else {
            // selectionStart answers -1 without a selection, so the cursor position stands for an
            // empty range. QTextCursor does this by itself, so the multi-line branch needs no such
            // case.
            nStartChar = nEndChar = line->cursorPosition();
        }
    } else if (auto* multi = platform::WidgetAs<QPlainTextEdit>(*this)) {
        const QTextCursor cursor = multi->textCursor();
        nStartChar = cursor.selectionStart();
        nEndChar = cursor.selectionEnd();
    }
}

// Inserting replaces the selected text, or adds at the cursor if nothing is selected. Unlike
// applyText, this does not raise the limit or clear the modified flag.
void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL)
{
    const QString text = platform::ToQt(lpszNewText);
    if (auto* line = platform::WidgetAs<QLineEdit>(*this))
        line->insert(text);
    else if (auto* multi = platform::WidgetAs<QPlainTextEdit>(*this))
        multi->insertPlainText(ToEditBreaks(text));
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly)
{
    if (!m_hWnd)
        return FALSE;
    // ModifyStyle takes the bits to remove, then those to add. The state belongs in the style,
    // because ApplyEditStyle sets read-only from it and would undo a change made to the widget
    // alone.
    ModifyStyle(bReadOnly ? 0 : ES_READONLY, bReadOnly ? ES_READONLY : 0);
    return TRUE;
}

int CEdit::GetLineCount() const
{
    // A block is a paragraph, so a long line wrapped on screen counts once, and an empty document
    // still has one.
    if (auto* multi = platform::WidgetAs<QPlainTextEdit>(*this))
        return multi->document()->blockCount();
    return m_hWnd ? 1 : 0;
}

int CEdit::GetLine(int nIndex, CString& rString) const
{
    rString.Empty();
    if (auto* line = platform::WidgetAs<QLineEdit>(*this)) {
        if (nIndex == 0)
            rString = platform::FromQt(line->text());
    } else if (auto* multi = platform::WidgetAs<QPlainTextEdit>(*this)) {
        // Lines are numbered from 0, by the same blocks that GetLineCount counts. An index out of
        // range gives an invalid block, which leaves the string empty and the result 0.
        const QTextBlock block = multi->document()->findBlockByNumber(nIndex);
        if (block.isValid())
            rString = platform::FromQt(block.text());
    }
    return rString.GetLength();
}

void CEdit::SetPasswordChar(TCHAR ch)
{
    QWidget* widget = WndImpl().widget;
    if (!widget)
        return;
    // The character is kept only for GetPasswordChar; what is shown comes from Qt's Password echo
    // mode. A zero character clears ES_PASSWORD and shows the text again.
    widget->setProperty(kPasswordCharProperty, QChar(ch));
    ModifyStyle(ch ? 0 : ES_PASSWORD, ch ? ES_PASSWORD : 0);
    ApplyEditStyle(widget, GetStyle());
}

TCHAR CEdit::GetPasswordChar() const
{
    QWidget* widget = WndImpl().widget;
    if (!widget || !(GetStyle() & ES_PASSWORD))
        return 0;
    const QChar ch = widget->property(kPasswordCharProperty).toChar();
    // ES_PASSWORD may come from the creation style with no character ever set; the answer is then
    // '*'.
    return ch.isNull() ? '*' : static_cast<TCHAR>(ch.toLatin1());
}

BOOL CEdit::GetModify() const
{
    if (auto* line = platform::WidgetAs<QLineEdit>(*this))
        return line->isModified() ? TRUE : FALSE;
    if (auto* multi = platform::WidgetAs<QPlainTextEdit>(*this))
        return multi->document()->isModified() ? TRUE : FALSE;
    return FALSE;
}

void CEdit::SetModify(BOOL bModified)
{
    if (auto* line = platform::WidgetAs<QLineEdit>(*this))
        line->setModified(bModified != FALSE);
    else if (auto* multi = platform::WidgetAs<QPlainTextEdit>(*this))
        multi->document()->setModified(bModified != FALSE);
}

// Messages go to the same methods the program can call directly, so both ways follow the same
// rules; the others go on to CWnd.
LRESULT CEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case EM_LIMITTEXT:
        LimitText(static_cast<int>(wParam));
        return 0;
    case EM_GETLIMITTEXT:
        return GetLimitText();
    case EM_SETSEL:
        SetSel(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    case EM_GETSEL: {
        int start = 0, end = 0;
        GetSel(start, end);
        // Start goes in the low word and end in the high word: 3 and 7 give 0x00070003.
        return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
    }
    case EM_GETMODIFY:
        return GetModify();
    case EM_SETMODIFY:
        SetModify(static_cast<BOOL>(wParam));
        return 0;
    case EM_SETREADONLY:
        return SetReadOnly(static_cast<BOOL>(wParam));
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
