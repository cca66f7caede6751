/*
 * Builds a column of push buttons under a heading inside a window's widget and passes the code of
 * a clicked button to one handler. Create makes the widgets; SetHandler may come before or after
 * it, because the handler is looked up at each click. Qt's parent widgets own the panel and its
 * children, so the QPointer members only watch them and turn null when they are destroyed.
 */
#include "platform/actionpanel.h"

#include "platform/src/wnd_qt.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <map>

namespace platform {

struct ActionPanel::Impl
{
    QPointer<QWidget> panel;
    QPointer<QLabel> heading;
    std::map<int, QPointer<QPushButton>> buttons;
    std::function<void(int)> handler;
};

ActionPanel::ActionPanel() : m_impl(std::make_unique<Impl>()) {}

ActionPanel::~ActionPanel()
{
    // The panel is a child of the window's widget: when the window went first it is gone too.
    delete m_impl->panel.data();
}

bool ActionPanel::Create(HWND parent, const CString& heading, const std::vector<PanelAction>& actions)
{
    QWidget* parentWidget = WidgetFromHandle(parent);
    if (!parentWidget)
        return false;
    // Deleting the old panel takes its label and buttons with it, so a second Create replaces the
    // first; the handler stays.
    delete m_impl->panel.data();
    m_impl->buttons.clear();
    auto* panel = new QWidget(parentWidget);
    auto* layout = new QVBoxLayout(panel);
    m_impl->heading = new QLabel(QString::fromUtf8(heading.c_str()), panel);
    layout->addWidget(m_impl->heading);
    for (const PanelAction& action : actions) {
        auto* button = new QPushButton(QString::fromUtf8(action.text.c_str()), panel);
        const int code = action.code;
        // The raw pointer holds because the destructor deletes the panel, and with it the
        // connections, before m_impl is freed.
        Impl* impl = m_impl.get();
        QObject::connect(button, &QPushButton::clicked, panel, [impl, code] {
            if (impl->handler)
                impl->handler(code);
        });
        layout->addWidget(button);
        // When two actions share a code, both get a button but Press reaches the later one.
        m_impl->buttons[code] = button;
    }
    layout->addStretch(1);
    panel->setGeometry(parentWidget->rect());
    panel->show();
    m_impl->panel = panel;
    return true;
}

void ActionPanel::SetHandler(std::function<void(int code)> handler)
{
    m_impl->handler = std::move(handler);
}

void ActionPanel::Resize(int width, int height)
{
    if (m_impl->panel)
        m_impl->panel->resize(width, height);
}

bool ActionPanel::Press(int code)
{
    const auto found = m_impl->buttons.find(code);
    if (found == m_impl->buttons.end() || !found->second)
        return false;
    found->second->click();
    return true;
}

CString ActionPanel::Heading() const
{
    return m_impl->heading ? CString(m_impl->heading->text().toStdString()) : CString();
}

int ActionPanel::Width() const
{
    return m_impl->panel ? m_impl->panel->width() : 0;
}

int ActionPanel::Height() const
{
    return m_impl->panel ? m_impl->panel->height() : 0;
}

} // namespace platform
