/*
 * Creates the Qt application and returns runConduo's result as exit status.
 */
#include "ConduoApplication.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return trimbelo::link::runConduo(app);
}
