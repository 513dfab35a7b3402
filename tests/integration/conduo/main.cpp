#include <QApplication>

#include <gtest/gtest.h>

// The window tests need a QApplication (offscreen, from the test's environment).
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
