// What a screen reader, switch access or voice control does: the actions of the
// accessibility interface, on the sockets of the front panel and on the piano keys.
#include "GuiFixture.h"
#include "common/Texts.h"
#include "editors/framework/EditorRegistry.h"
#include "mainwindow/EditorPanel.h"
#include "mainwindow/FrontPanel.h"
#include "mainwindow/SocketButton.h"
#include "shared/UiText.h"
#include "widgets/SocketName.h"

#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <functional>

using namespace trimbelo;
using namespace trimbelo::gui;
using trimbelo::testing::GuiFixture;

namespace {

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Opens the example with one record of every kind, as File, Open Example does.
void openEveryKind(GuiFixture& f) {
    const QString title = ui(texts::kExampleEveryKindTitle);
    for (QAction* item : f.find<QMenu>("menuOpenExample")->actions()) {
        if (item->text() == title) {
            item->trigger();
            return;
        }
    }
    QFAIL("no Every Kind of Function example");
}

// The socket is chosen as a click chooses it: its page shows, loaded for it, and it alone
// reads as checked.
void verifyChosen(GuiFixture& f, int socket, const QString& way) {
    const QString where = way + QStringLiteral(" on socket %1").arg(socket + 1);
    QVERIFY2(f.window->currentSocket() == socket, qPrintable(where));
    const auto& slot = f.window->document().slots[static_cast<std::size_t>(socket)];
    const EditorKind kind = classifyRecord(slot);
    auto* editors = f.window->findChild<EditorPanel*>();
    QVERIFY2(editors->currentWidget() == reinterpret_cast<QWidget*>(editors->page(kind)),
             qPrintable(where));
    QVERIFY2(editors->currentWidget()->isVisible(), qPrintable(where));
    const auto entry = findEditor(kind);
    QVERIFY(entry.has_value());
    QCOMPARE(f.functionList()->currentText(), ui(editorEntries()[*entry].listText));
    QCOMPARE(f.find<QLineEdit>("socketText")->text(), socketName(socket));
    auto* panel = f.find<FrontPanel>("frontPanel");
    int checked = 0;
    for (int s = 0; s < 16; ++s) {
        QAccessibleInterface* iface = accessible(panel->button(s));
        QCOMPARE(iface->role(), QAccessible::RadioButton);
        QVERIFY(iface->state().checkable);
        if (iface->state().checked) {
            ++checked;
            QVERIFY2(s == socket, qPrintable(where + QStringLiteral(": %1 checked").arg(s + 1)));
        }
    }
    QVERIFY2(checked == 1, qPrintable(where + QStringLiteral(": %1 checked").arg(checked)));
}

} // namespace

class AccessibleActionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyWayOfActivatingASocketChoosesIt();
};

void AccessibleActionsTest::everyWayOfActivatingASocketChoosesIt() {
    GuiFixture f;
    f.exampleFolder = EXAMPLES_DIR;
    f.start();
    openEveryKind(f);
    QApplication::setActiveWindow(f.window.get());
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    auto* panel = f.find<FrontPanel>("frontPanel");

    using Way = std::function<void(SocketButton*)>;
    const auto action = [](const QString& name) {
        return [name](SocketButton* button) {
            QAccessibleActionInterface* actions = accessible(button)->actionInterface();
            QVERIFY(actions != nullptr);
            QVERIFY2(actions->actionNames().contains(name), qPrintable(name));
            actions->doAction(name);
        };
    };
    const auto key = [](Qt::Key k) {
        return [k](SocketButton* button) {
            button->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(button, k);
        };
    };
    const std::vector<std::pair<QString, Way>> ways = {
        {"click", [](SocketButton* b) { QTest::mouseClick(b, Qt::LeftButton); }},
        {"Space", key(Qt::Key_Space)},
        {"Enter", key(Qt::Key_Return)},
        // AT-SPI's "Toggle", what screen readers and switch access call.
        {"toggle action", action(QAccessibleActionInterface::toggleAction())},
        {"press action", action(QAccessibleActionInterface::pressAction())},
    };
    for (const auto& [name, activate] : ways) {
        for (int s = 0; s < 16; ++s) {
            // From a socket of the other row, most often of another kind.
            f.command(command::kFirstSocket + (s + 8) % 16);
            activate(panel->button(s));
            verifyChosen(f, s, name);
            if (QTest::currentTestFailed()) {
                return;
            }
        }
    }
}

QTEST_MAIN(AccessibleActionsTest)
#include "AccessibleActionsTest.moc"
