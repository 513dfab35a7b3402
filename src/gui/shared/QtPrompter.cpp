#include "shared/QtPrompter.h"

#include "common/Texts.h"
#include "shared/HelpTopic.h"
#include "shared/UiText.h"
#include "shared/WholeTitle.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace trimbelo::gui {

namespace {

QMessageBox::Icon toIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::OkHelp:
        return QMessageBox::Ok | QMessageBox::Help;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton toButton(MessageAnswer answer) {
    switch (answer) {
    case MessageAnswer::Ok:
        return QMessageBox::Ok;
    case MessageAnswer::Yes:
        return QMessageBox::Yes;
    case MessageAnswer::No:
        return QMessageBox::No;
    case MessageAnswer::Cancel:
        return QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

MessageAnswer toAnswer(int button, MessageButtons offered) {
    switch (button) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        break;
    }
    // Escape on a Yes/No box is No; on a box with OK it is OK.
    return offered == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}

} // namespace

std::unique_ptr<QMessageBox> createMessageBox(const Message& message, QWidget* owner) {
    // A message that names no caption of its own carries the program's title, never the
    // bare application name Qt would put there.
    const QString caption =
        message.caption.empty() ? ui(texts::kAppTitle) : fromUtf8(message.caption);
    auto box = std::make_unique<QMessageBox>(toIcon(message.icon), caption, fromUtf8(message.text),
                                             toButtons(message.buttons), owner);
    box->setObjectName("messageBox");
    box->setDefaultButton(toButton(message.defaultButton));
    // F1 on the box opens what its Help button opens.
    if (!message.helpTopic.empty()) {
        setHelpTopic(box.get(), fromUtf8(message.helpTopic));
    }
    if (message.onTop) {
        box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
    keepTitleWhole(*box);
    // Modal to its window only, so that the help its Help button opens can be read.
    if (owner != nullptr) {
        box->setWindowModality(Qt::WindowModal);
    }
    return box;
}

QtPrompter::QtPrompter(QWidget* owner, HelpOpener openHelp)
    : owner_(owner), openHelp_(std::move(openHelp)) {}

MessageAnswer QtPrompter::show(const Message& message) {
    // The busy cursor of a card operation must not hide that the program waits for the user.
    const bool overridden = QApplication::overrideCursor() != nullptr;
    if (overridden) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    int result = QMessageBox::Ok;
    for (;;) {
        result = createMessageBox(message, owner_)->exec();
        if (result != QMessageBox::Help) {
            break;
        }
        // Help leaves the message standing: open the help and ask again.
        if (openHelp_) {
            openHelp_(message.helpTopic);
        }
    }
    if (overridden) {
        QApplication::restoreOverrideCursor();
    }
    return toAnswer(result, message.buttons);
}

} // namespace trimbelo::gui
