// Every window, dialog and editor page as it first shows: no title, label, button or group
// title wider than the room it has. Run at scale 1 and at scale 2 (QT_SCALE_FACTOR).
#include "GuiFixture.h"
#include "audition/MidiSink.h"
#include "common/Texts.h"
#include "device/CardOperations.h"
#include "device/Protocol.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/AuditionDialog.h"
#include "dialogs/DescriptionDialog.h"
#include "dialogs/FormatDialog.h"
#include "dialogs/ProgramMapDialog.h"
#include "dialogs/TransferProgressDialog.h"
#include "document/NameLists.h"
#include "editors/chord/ChordAdvancedDialog.h"
#include "editors/chord/ChordModel.h"
#include "editors/drum/DrumAdvancedDialog.h"
#include "editors/drum/DrumModel.h"
#include "editors/framework/EditorRegistry.h"
#include "editors/multichord/MultipleChordAdvancedDialog.h"
#include "editors/multichord/MultipleChordModel.h"
#include "editors/scale/ScaleAdvancedDialog.h"
#include "editors/scale/ScaleEditorModel.h"
#include "editors/usersequence/UserSequenceAdvancedDialog.h"
#include "editors/usersequence/UserSequenceEditorModel.h"
#include "help/HelpWindow.h"
#include "mainwindow/CompareWindow.h"
#include "mainwindow/FileCommands.h"
#include "monitor/MidiMonitor.h"
#include "monitor/MidiMonitorWindow.h"
#include "play/PlayWindow.h"
#include "shared/QtPrompter.h"
#include "shared/UiText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextDocument>

#include <functional>
#include <memory>

using namespace trimbelo;
using namespace trimbelo::gui;
using namespace trimbelo::testing;

namespace {

struct Silent : MidiSink {
    Result send(std::span<const std::uint8_t>) override { return Result::Success; }
};

// The room a window manager's title bar leaves for the title: the window's width less an
// icon and three buttons, each about a line and a half of the title's font high.
int titleRoom(const QWidget& window, const QFontMetrics& titleFont) {
    const int button = titleFont.height() * 3 / 2;
    return window.frameGeometry().width() - 4 * button - titleFont.height();
}

QString withoutMnemonic(QString text) {
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

int textWidth(const QFontMetrics& fm, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        widest = std::max(widest, fm.horizontalAdvance(line));
    }
    return widest;
}

// What of window shows cut: one line each.
QStringList cutTexts(QWidget& window) {
    QStringList cut;
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics titleFont(bold);
    const QString title = window.windowTitle();
    if (titleFont.horizontalAdvance(title) > titleRoom(window, titleFont)) {
        cut << QStringLiteral("title \"%1\" (%2 px) in %3 px")
                   .arg(title)
                   .arg(titleFont.horizontalAdvance(title))
                   .arg(titleRoom(window, titleFont));
    }
    const auto note = [&cut](const QWidget* w, const QString& text, int needed, int room) {
        if (needed > room) {
            cut << QStringLiteral("%1 \"%2\": %3 px in %4 px")
                       .arg(w->objectName().isEmpty()
                                ? QString::fromLatin1(w->metaObject()->className())
                                : w->objectName())
                       .arg(text)
                       .arg(needed)
                       .arg(room);
        }
    };
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&window) || label->text().isEmpty()) {
            continue;
        }
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                          -label->margin(), -label->margin());
        if (label->wordWrap()) {
            // Wrapped: cut when it is not as high as its lines need.
            note(label, label->text(), label->heightForWidth(label->width()), label->height());
            continue;
        }
        int needed = 0;
        if (Qt::mightBeRichText(label->text()) && label->textFormat() != Qt::PlainText) {
            QTextDocument doc;
            doc.setDefaultFont(label->font());
            doc.setDocumentMargin(0);
            doc.setHtml(label->text());
            needed = static_cast<int>(doc.idealWidth());
        } else {
            const QString shown =
                label->buddy() != nullptr ? withoutMnemonic(label->text()) : label->text();
            needed = textWidth(label->fontMetrics(), shown);
        }
        note(label, label->text(), needed, room.width() - std::max(0, label->indent()));
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&window) || button->text().isEmpty()) {
            continue;
        }
        // The text against the part of the button the style draws it in.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (qobject_cast<QCheckBox*>(button) != nullptr) {
            contents = QStyle::SE_CheckBoxContents;
        } else if (qobject_cast<QRadioButton*>(button) != nullptr) {
            contents = QStyle::SE_RadioButtonContents;
        } else if (qobject_cast<QPushButton*>(button) == nullptr) {
            continue;
        }
        const int room = button->style()->subElementRect(contents, &option, button).width();
        note(button, button->text(),
             textWidth(button->fontMetrics(), withoutMnemonic(button->text())), room);
    }
    for (QGroupBox* group : window.findChildren<QGroupBox*>()) {
        if (!group->isVisibleTo(&window) || group->title().isEmpty()) {
            continue;
        }
        note(group, group->title(),
             textWidth(group->fontMetrics(), withoutMnemonic(group->title())) +
                 group->fontMetrics().height(),
             group->width());
    }
    for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
        if (!edit->isVisibleTo(&window) || !edit->isReadOnly() || edit->text().isEmpty()) {
            continue;
        }
        const QMargins m = edit->textMargins();
        // The frame and the few pixels of space a line edit keeps inside it.
        const int room = edit->contentsRect().width() - m.left() - m.right() - 8;
        note(edit, edit->text(), edit->fontMetrics().horizontalAdvance(edit->text()), room);
    }
    for (QStatusBar* bar : window.findChildren<QStatusBar*>()) {
        if (!bar->currentMessage().isEmpty()) {
            note(bar, bar->currentMessage(),
                 bar->fontMetrics().horizontalAdvance(bar->currentMessage()), bar->width() - 8);
        }
    }
    return cut;
}

// Shown as a user first sees it: at the size it asks for.
QStringList cutWhenShown(QWidget& window, bool fitted = true) {
    if (fitted) {
        window.adjustSize();
    }
    window.show();
    QApplication::processEvents();
    return cutTexts(window);
}

} // namespace

class CutTextsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Q_INIT_RESOURCE(blent); }
    void dialogsShowTheirTextsWhole();
    void mainWindowPagesShowTheirTextsWhole();
};

void CutTextsTest::dialogsShowTheirTextsWhole() {
    Silent sink;
    DefaultAnswerPrompter prompter;
    ConfigurationDocument doc;
    newConfiguration(doc);
    const NameList percussion = builtInNameList(NameListKind::Percussion);
    const NameList instruments = builtInNameList(NameListKind::Instruments);
    QStringList cut;
    const auto check = [&cut](const QString& name, QWidget& w, bool fitted = true) {
        for (const QString& line : cutWhenShown(w, fitted)) {
            cut << name + QStringLiteral(": ") + line;
        }
        w.hide();
    };

    SocketSlot slot{};
    ChordModel chord;
    chord.Load(12, slot, doc);
    {
        ChordAdvancedDialog d(chord.openAdvanced(), nullptr);
        check("chord advanced", d);
    }
    {
        SocketSlot s{};
        MultipleChordModel m;
        m.Load(12, s, doc);
        MultipleChordAdvancedDialog d(m.openAdvanced(), nullptr);
        check("multiple chord advanced", d);
    }
    {
        SocketSlot s{};
        DrumModel m(percussion);
        m.Load(12, s, doc);
        DrumAdvancedDialog d(m.openAdvanced(), nullptr);
        check("drum advanced", d);
    }
    {
        SocketSlot s{};
        ScaleEditorModel m;
        m.Load(10, s, doc);
        ScaleAdvancedDialog d(m.openAdvanced(), nullptr);
        check("scale advanced", d);
    }
    {
        SocketSlot s{};
        UserSequenceBlock block{};
        UserSequenceEditorModel m(block, prompter);
        m.Load(13, s, doc);
        UserSequenceAdvancedDialog d(m.openAdvanced(), nullptr);
        check("user sequence advanced", d);
    }
    chord.buildRecord(prompter);
    {
        AuditionDialog d(doc, slot, nullptr, sink, prompter, nullptr);
        d.start();
        check("audition", d);
    }
    {
        auto playDoc = std::make_unique<ConfigurationDocument>(doc);
        PlayWindow d(*playDoc, sink, prompter, nullptr);
        d.start();
        check("play", d);
    }
    {
        ProgramMapDialog d(doc, instruments, prompter, nullptr);
        check("program map", d);
    }
    {
        DescriptionDialog d(doc, prompter, nullptr);
        check("description", d);
    }
    {
        AboutDialog d(nullptr, true);
        StatusRecord s;
        s.firmwareMajor = 2;
        s.firmwareMinor = 1;
        s.sizeCode = 3;
        s.cardState = kCardStateReady;
        d.showStatus(s);
        check("about", d);
    }
    {
        FormatDialog d(nullptr);
        check("format", d);
    }
    {
        TransferProgressDialog d(nullptr);
        d.showBlock(42, 128, TransferPhase::Writing);
        check("transfer progress", d);
    }
    {
        SteadyClock clock;
        MidiMonitor monitor(clock);
        MidiMonitorWindow d(monitor, {&prompter, {}, {}});
        check("MIDI monitor", d, false);
    }
    {
        CompareWindow d("every-kind.VRZ", "Socket 1: Chord Builder / None", nullptr);
        check("compare", d, false);
    }
    {
        HelpWindow d;
        check("help", d, false);
    }
    const Message boxes[] = {
        askToSaveMessage(),
        errorWithHelpMessage(texts::kUnableToCommunicate),
        errorWithHelpMessage(texts::kNoCard),
        cardMessage(texts::kReadCardDone, MessageIcon::Information, MessageButtons::Ok,
                    MessageAnswer::Ok),
    };
    for (const Message& m : boxes) {
        const auto box = createMessageBox(m, nullptr);
        check(QStringLiteral("message \"%1\"").arg(fromUtf8(m.text)), *box);
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void CutTextsTest::mainWindowPagesShowTheirTextsWhole() {
    GuiFixture f;
    f.start();
    QStringList cut;
    const auto check = [&cut, &f](const QString& name) {
        // Laid out as the user sees it, once the posted layout requests have run.
        QTest::qWait(20);
        for (const QString& line : cutTexts(*f.window)) {
            cut << name + QStringLiteral(": ") + line;
        }
    };
    for (const EditorEntry& entry : editorEntries()) {
        for (const int socket : {0, 15}) {
            if (!socketAccepts(socket, entry.kind)) {
                continue;
            }
            f.command(command::kFirstSocket + socket);
            f.chooseKind(ui(entry.listText));
            check(QStringLiteral("%1 on socket %2").arg(ui(entry.listText)).arg(socket + 1));
        }
    }
    // The status line of a device with a long name, at the window's first size.
    f.window->showStatusLine(
        fillText(texts::kDeviceGone, {QStringLiteral("Trimbelo-01:Trimbelo-01 MIDI 1 24:0")}));
    check(QStringLiteral("status line"));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

QTEST_MAIN(CutTextsTest)
#include "CutTextsTest.moc"
