#include "mainwindow/MainMenu.h"

#include "common/Text8.h"
#include "common/Texts.h"
#include "mainwindow/Commands.h"
#include "shared/UiText.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace trimbelo::gui {

namespace {
// The desktop's keys for the commands, and ours beside them: a fallback where the desktop
// has none (Quit and Save As have no standard key on some systems), and keys that users
// of every desktop expect (Redo is Ctrl+Y to many, Ctrl+Shift+Z to others).
void giveShortcuts(const MainMenu& menu) {
    using namespace command;
    struct Binding {
        int command;
        QKeySequence::StandardKey key;
        const char* fallback;
        const char* always;
    };
    static const Binding bindings[] = {
        {kNew, QKeySequence::New, "Ctrl+N", nullptr},
        {kOpen, QKeySequence::Open, "Ctrl+O", nullptr},
        {kSave, QKeySequence::Save, "Ctrl+S", nullptr},
        {kSaveAs, QKeySequence::SaveAs, "Ctrl+Shift+S", nullptr},
        {kPrintDescription, QKeySequence::Print, "Ctrl+P", nullptr},
        {kExit, QKeySequence::Quit, "Ctrl+Q", nullptr},
        {kUndo, QKeySequence::Undo, "Ctrl+Z", nullptr},
        {kRedo, QKeySequence::Redo, nullptr, "Ctrl+Y, Ctrl+Shift+Z"},
    };
    for (const Binding& b : bindings) {
        if (QAction* a = menu.action(b.command)) {
            a->setShortcuts(commandShortcuts(QKeySequence::keyBindings(b.key),
                                             QString::fromLatin1(b.fallback),
                                             QString::fromLatin1(b.always)));
        }
    }
}
} // namespace

QList<QKeySequence> commandShortcuts(const QList<QKeySequence>& platform, const QString& fallback,
                                     const QString& always) {
    QList<QKeySequence> keys = platform;
    for (const QString& key : always.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        if (!keys.contains(QKeySequence(key))) {
            keys.append(QKeySequence(key));
        }
    }
    if (keys.isEmpty() && !fallback.isEmpty()) {
        keys.append(QKeySequence(fallback));
    }
    return keys;
}

MainMenu::MainMenu(QMenuBar* bar, QObject* parent) : QObject(parent) {
    using namespace command;
    const auto add = [this](QMenu* m, int number, std::string_view text, const char* name) {
        return addCommand(m, number, ui(text), QString::fromLatin1(name));
    };

    file_ = menu(bar, texts::kMenuFile, "menuFile");
    add(file_, kNew, texts::kMenuNew, "actionNew");
    add(file_, kOpen, texts::kMenuOpen, "actionOpen");
    // Shared configurations: the examples and the comparison with a file.
    examples_ = file_->addMenu(ui(texts::kOpenExampleMenu));
    examples_->setObjectName(QStringLiteral("menuOpenExample"));
    add(file_, kCompareWith, texts::kCompareMenu, "actionCompareWith");
    file_->addSeparator();
    add(file_, kSave, texts::kMenuSave, "actionSave");
    add(file_, kSaveAs, texts::kMenuSaveAs, "actionSaveAs");
    file_->addSeparator();
    add(file_, kEditDescription, texts::kMenuEditDescription, "actionEditDescription");
    add(file_, kPrintDescription, texts::kMenuPrintDescription, "actionPrintDescription");
    file_->addSeparator();
    // The items start without text, and showRecentFiles fills them at the end of the constructor.
    // Numbers count from 0 and object names from 1: i = 0 gives kFirstRecentFile and
    // "actionRecentFile1".
    for (std::size_t i = 0; i < kRecentFileCount; ++i) {
        recent_[i] = addCommand(file_, kFirstRecentFile + static_cast<int>(i), QString(),
                                QStringLiteral("actionRecentFile%1").arg(i + 1));
    }
    file_->addSeparator();
    add(file_, kExit, texts::kMenuExit, "actionExit");

    QMenu* edit = menu(bar, texts::kMenuEdit, "menuEdit");
    add(edit, kUndo, texts::kMenuUndo, "actionUndo");
    add(edit, kRedo, texts::kMenuRedo, "actionRedo");

    QMenu* midi = menu(bar, texts::kMenuMidi, "menuMidi");
    add(midi, kProgramMap, texts::kMenuProgramMap, "actionProgramMap");

    // Playing: a menu of its own.
    QMenu* play = menu(bar, texts::kMenuPlay, "menuPlay");
    // F5 is set here because giveShortcuts has no entry for this command.
    add(play, kPlayConfiguration, texts::kPlayMenuItem, "actionPlayConfiguration")
        ->setShortcut(QKeySequence(Qt::Key_F5));

    // Setup holds only a separator; the device menus go before and after it.
    setup_ = menu(bar, texts::kMenuSetup, "menuSetup");
    setup_->addSeparator();

    QMenu* view = menu(bar, texts::kMenuView, "menuView");
    add(view, kMidiMonitor, texts::kMenuMidiMonitor, "actionMidiMonitor");

    QMenu* programming = menu(bar, texts::kMenuProgramming, "menuProgramming");
    add(programming, kWriteCard, texts::kMenuWriteCard, "actionWriteCard");
    add(programming, kReadCard, texts::kMenuReadCard, "actionReadCard");
    programming->addSeparator();
    add(programming, kFormatCard, texts::kMenuFormatCard, "actionFormatCard");
    add(programming, kEraseCard, texts::kMenuEraseCard, "actionEraseCard");
    add(programming, kWriteProtect, texts::kMenuWriteProtect, "actionWriteProtect");
    add(programming, kCopyProtect, texts::kMenuCopyProtect, "actionCopyProtect");

    // Styles that right-align the menus after a separator put Help at the right.
    bar->addSeparator();
    QMenu* help = menu(bar, texts::kMenuHelp, "menuHelp");
    add(help, kHelpContents, texts::kMenuContents, "actionHelpContents");
    add(help, kHelpSearch, texts::kMenuSearchHelp, "actionHelpSearch");
    help->addSeparator();
    add(help, kAbout, texts::kMenuAbout, "actionAbout");

    // Must follow the addCommand calls above: an item added later would get no key from the table.
    giveShortcuts(*this);
    showRecentFiles(RecentFiles{});
}

void MainMenu::showExamples(const std::vector<ExampleEntry>& examples) {
    // actions() returns a list of its own, so deleting while going through it is fine. Each
    // deleted action leaves the menu and, through its destroyed signal, actions_ too.
    for (QAction* a : examples_->actions()) {
        delete a;
    }
    // Examples past the limit are left out, as their numbers would run beyond the range kept for
    // examples.
    const std::size_t count = std::min(examples.size(), std::size_t{command::kExampleItemCount});
    for (std::size_t i = 0; i < count; ++i) {
        addCommand(examples_, command::kFirstExample + static_cast<int>(i),
                   fromUtf8(text8ToUtf8(examples[i].title)),
                   QStringLiteral("actionExample%1").arg(i + 1));
    }
    if (count == 0) {
        // The placeholder is a plain action: it has no command number and is not in actions_. The
        // next call deletes it with the rest.
        examples_->addAction(ui(texts::kNoExamples))->setEnabled(false);
    }
}

QMenu* MainMenu::menu(QMenuBar* bar, std::string_view title, const char* name) {
    QMenu* m = bar->addMenu(ui(title));
    m->setObjectName(QString::fromLatin1(name));
    return m;
}

// The menu owns the action, so it goes when the menu goes. A number used a second time replaces
// the earlier entry in actions_, though the earlier action still emits that number when chosen.
QAction* MainMenu::addCommand(QMenu* m, int number, const QString& text, const QString& name) {
    auto* a = new QAction(text, m);
    a->setObjectName(name);
    a->setData(number);
    connect(a, &QAction::triggered, this, [this, number] { Q_EMIT command(number); });
    m->addAction(a);
    actions_[number] = a;
    // Keeps action() from handing out a deleted action. The pointer is compared because the number
    // may belong to a newer action by now, whose entry must stay; the old pointer is not
    // dereferenced.
    connect(a, &QObject::destroyed, this, [this, number, a] {
        const auto it = actions_.find(number);
        if (it != actions_.end() && it->second == a) {
            actions_.erase(it);
        }
    });
    return a;
}

// Gives null for a number that has no item at present, so callers have to check.
QAction* MainMenu::action(int number) const {
    const auto it = actions_.find(number);
    return it == actions_.end() ? nullptr : it->second;
}

void MainMenu::showRecentFiles(const RecentFiles& files) {
    // A path's own '&' is shown as it is, not taken as the item's shortcut key.
    RecentFiles shown = files;
    // Works on a copy, so that the caller's list keeps the real paths.
    for (std::string& path : shown.entries) {
        // "R&B.cfg" becomes "R&&B.cfg": the '&' is found at 1, a second one goes in before it, and
        // the search goes on at 3. Going on at 2 would find the pair's second '&' and never end.
        for (std::size_t at = path.find('&'); at != std::string::npos;
             at = path.find('&', at + 2)) {
            path.insert(at, 1, '&');
        }
    }
    const auto items = recentFileMenuItems(shown);
    for (std::size_t i = 0; i < kRecentFileCount; ++i) {
        recent_[i]->setText(fromUtf8(items[i].text));
        recent_[i]->setEnabled(items[i].enabled);
    }
}

} // namespace trimbelo::gui
