// The on-screen form of a stand-in dialog.
#include "imports/dialogs/standin_dialog.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

#include <climits>
#include <functional>

// Builds a Qt dialog from the fields and buttons, runs it modally and returns the ending button's
// answer. Each editable field gets a widget and a closure that copies the widget's value back into
// the field; the buttons that accept run these closures before closing. The closures hold
// references into m_fields, so that vector must not change size while the dialog is up.
int CStandInDialog::ShowOnScreen()
{
    QDialog dialog;
    dialog.setWindowTitle(QString::fromStdString(m_title.str()));
    auto* form = new QFormLayout;
    std::vector<std::function<void()>> commits;
    for (Field& f : m_fields) {
        const QString label = QString::fromStdString(f.key.str());
        switch (f.kind) {
        case Kind::Info:
            form->addRow(label, new QLabel(QString::fromStdString(f.text.str())));
            break;
        case Kind::Text: {
            auto* edit = new QLineEdit(QString::fromStdString(f.text.str()));
            // One byte is kept for the terminator: capacity 13 with maxLength 12 gives 12,
            // capacity 256 with maxLength 20 gives 20, and capacity 0 gives -1, which is raised to
            // 0 below.
            int limit = static_cast<int>(f.capacity) - 1;
            if (f.maxLength >= 0)
                limit = std::min(limit, f.maxLength);
            edit->setMaxLength(std::max(limit, 0));
            form->addRow(label, edit);
            commits.push_back([this, &f, edit] { Set(f.key, CString(edit->text().toStdString())); });
            break;
        }
        case Kind::Choice: {
            auto* combo = new QComboBox;
            // Has to precede setCurrentText, which on a fixed list can only select a listed item.
            combo->setEditable(true);
            combo->addItems(QString::fromStdString(f.choices.str()).split('\n', Qt::SkipEmptyParts));
            combo->setCurrentText(QString::fromStdString(f.text.str()));
            form->addRow(label, combo);
            commits.push_back([this, &f, combo] { Set(f.key, CString(combo->currentText().toStdString())); });
            break;
        }
        case Kind::Number: {
            auto* spin = new QSpinBox;
            // Set before the value, because a spin box starts with the range 0 to 99 and would
            // clamp it.
            spin->setRange(INT_MIN, INT_MAX);
            spin->setValue(f.numberValue);
            form->addRow(label, spin);
            commits.push_back([&f, spin] { f.numberValue = spin->value(); });
            break;
        }
        }
    }
    // Escape and the close box run no click handler, so this starting value is what they return;
    // m_buttons must not be empty.
    int answer = m_buttons.back().answer;
    auto* buttons = new QHBoxLayout;
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        auto* button = new QPushButton(QString::fromStdString(m_buttons[i].text.str()));
        button->setDefault(i == 0);
        // A lone button still commits the entries; of three, only the third discards them.
        const bool cancels = i + 1 == m_buttons.size() && m_buttons.size() > 1;
        const int buttonAnswer = m_buttons[i].answer;
        QObject::connect(button, &QPushButton::clicked, &dialog, [&, cancels, buttonAnswer] {
            answer = buttonAnswer;
            if (!cancels)
                for (const auto& commit : commits)
                    commit();
            dialog.accept();
        });
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addLayout(buttons);
    dialog.exec();
    return answer;
}
