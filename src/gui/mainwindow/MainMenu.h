#pragma once

#include "examples/ExampleList.h"
#include "settings/RecentFiles.h"

#include <QKeySequence>
#include <QList>
#include <QObject>

#include <array>
#include <map>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace trimbelo::gui {

// A command's keys: the platform's, then those of always ("Ctrl+Y, Ctrl+Shift+Z") that it
// lacks; the fallback when that leaves none.
QList<QKeySequence> commandShortcuts(const QList<QKeySequence>& platform, const QString& fallback,
                                     const QString& always);

// The main window's menus (File, Edit, MIDI, Setup, View, Programming, Help). Every item
// carries its command number and an objectName; choosing one emits command().
class MainMenu : public QObject {
    Q_OBJECT
public:
    MainMenu(QMenuBar* bar, QObject* parent);

    QAction* action(int command) const;
    QMenu* fileMenu() const { return file_; }
    QMenu* setupMenu() const { return setup_; }
    QMenu* examplesMenu() const { return examples_; }

    // The four recent-file items at positions 9 to 12 of the File menu.
    void showRecentFiles(const RecentFiles& files);

    // The Open Example items, one per example with its title (at most kExampleItemCount);
    // a greyed "(no examples installed)" when there are none.
    void showExamples(const std::vector<ExampleEntry>& examples);

    // Puts an item that carries a command into a menu (used for the device entries).
    QAction* addCommand(QMenu* menu, int command, const QString& text, const QString& name);

Q_SIGNALS:
    void command(int number);

private:
    QMenu* menu(QMenuBar* bar, std::string_view title, const char* name);

    std::map<int, QAction*> actions_;
    std::array<QAction*, kRecentFileCount> recent_{};
    QMenu* file_ = nullptr;
    QMenu* setup_ = nullptr;
    QMenu* examples_ = nullptr;
};

} // namespace trimbelo::gui
