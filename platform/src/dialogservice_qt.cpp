// The responder of the running program: real modal message boxes and dialogs.
#include "platform/dialogservice.h"

#include "platform/msgbox.h"
#include "platform/process.h"
#include "platform/src/wnd_qt.h"
#include "platform/winapp.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <cstdio>
#include <map>

namespace platform {

bool WindowsReachAScreen()
{
    const QString name = QGuiApplication::platformName();
    return !name.isEmpty() && name != QLatin1String("offscreen") && name != QLatin1String("minimal");
}

namespace {

QMessageBox::StandardButton StandardButtonFor(int result)
{
    switch (result) {
    case IDOK: return QMessageBox::Ok;
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

QMessageBox::Icon QtIconFor(MessageBoxIcon icon)
{
    switch (icon) {
    case MessageBoxIcon::Error: return QMessageBox::Critical;
    case MessageBoxIcon::Question: return QMessageBox::Question;
    case MessageBoxIcon::Warning: return QMessageBox::Warning;
    case MessageBoxIcon::Information: return QMessageBox::Information;
    case MessageBoxIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Escape answers Cancel where the box has it, OK on a box with OK alone, and nothing else.
int EscapeResult(const std::vector<int>& results)
{
    for (int result : results)
        if (result == IDCANCEL)
            return IDCANCEL;
    return results.size() == 1 ? results.front() : 0;
}

class InteractiveDialogResponder : public DialogResponder
{
public:
    int AnswerMessageBox(const MessageBoxRequest& request) override
    {
        if (!HasGuiApplication())
            return request.DefaultResult();
        // Off screen, with nobody at the program, a box would wait for ever: its text goes to
        // standard error and it takes its default answer.
        if (RunsUnattended() && !WindowsReachAScreen()) {
            std::fprintf(stderr, "velmar: %s\n", request.text.c_str());
            return request.DefaultResult();
        }
        QMessageBox box(QtIconFor(request.Icon()), QString::fromUtf8(request.caption.c_str()),
                        QString::fromUtf8(request.text.c_str()), QMessageBox::NoButton,
                        WidgetFromHandle(request.owner));
        std::map<QAbstractButton*, int> resultOf;
        const std::vector<int> results = request.ButtonResults();
        for (int result : results) {
            QPushButton* button = box.addButton(StandardButtonFor(result));
            resultOf[button] = result;
            if (result == request.DefaultResult())
                box.setDefaultButton(button);
            if (result == EscapeResult(results))
                box.setEscapeButton(button);
        }
        if (request.type & (MB_TOPMOST | MB_SETFOREGROUND | MB_SYSTEMMODAL))
            box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        box.exec();
        if (auto found = resultOf.find(box.clickedButton()); found != resultOf.end())
            return found->second;
        const int escape = EscapeResult(results);
        return escape != 0 ? escape : request.DefaultResult();
    }

    INT_PTR AnswerModal(const ModalRequest&, const std::function<INT_PTR()>& showDialog) override
    {
        return showDialog ? showDialog() : IDCANCEL;
    }
};

} // namespace

DialogResponder& InteractiveResponder()
{
    static InteractiveDialogResponder responder;
    return responder;
}

} // namespace platform
