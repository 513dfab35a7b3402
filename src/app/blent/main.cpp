#include "PipeWireProps.h"
#include "common/ProgramInfo.h"
#include "mainwindow/BlentApplication.h"
#include "mainwindow/CommandLine.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv) {
    trimbelo::midi::addPipeWireProps(trimbelo::midi::kFollowTheQuantum);
    // Before the QApplication, which would need a display.
    if (const auto status = trimbelo::answerInfoRequest(argc, argv, "blent",
                                                        trimbelo::gui::kBlentUsage, std::cout)) {
        return *status;
    }
    QApplication app(argc, argv);
    return trimbelo::gui::runBlent(app);
}
