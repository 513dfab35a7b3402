// The floor of a Qt Widgets program's start: a bare main window with a menu bar and a
// status bar, nothing else. startup_floor.py times Blent's start against it in one run.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Startup floor"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"), &app, &QApplication::quit);
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    // About the size of Blent's first window.
    window.resize(720, 640);
    window.show();
    return app.exec();
}
