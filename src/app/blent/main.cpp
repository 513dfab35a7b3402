/*
 * Creates the Qt application and returns runBlent's result as exit status.
 */
#include "mainwindow/BlentApplication.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return trimbelo::gui::runBlent(app);
}
