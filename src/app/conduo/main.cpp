#include "ConduoApplication.h"
#include "ConduoCommandLine.h"
#include "common/ProgramInfo.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv) {
    trimbelo::link::askForConduoClientProps();
    // Before the QApplication, which would need a display.
    if (const auto status = trimbelo::answerInfoRequest(argc, argv, "conduo",
                                                        trimbelo::link::kConduoUsage, std::cout)) {
        return *status;
    }
    QApplication app(argc, argv);
    return trimbelo::link::runConduo(app);
}
