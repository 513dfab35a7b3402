#include "ConduoApplication.h"

#include <QApplication>

#include <gtest/gtest.h>

// The window tests need a QApplication; it never needs a display.
// Conduo's link runs in this process, with the JACK client properties of Conduo's own.
int main(int argc, char** argv) {
    trimbelo::link::askForConduoClientProps();
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
