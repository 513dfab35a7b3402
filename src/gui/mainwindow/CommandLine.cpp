/*
 * Sorts the arguments in one pass into the fields of CommandLine, testing the options first, then
 * a file name; a second file name or a malformed option falls through to unknown.
 */
#include "mainwindow/CommandLine.h"

#include "shared/UiText.h"

namespace trimbelo::gui {

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine out;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("-debuginfo")) {
            out.debugInfo = true;
        } else if (a == QLatin1String("--midi-api") && i + 1 < arguments.size() &&
                   (arguments.at(i + 1) == QLatin1String("alsa") ||
                    arguments.at(i + 1) == QLatin1String("jack"))) {
            // The extra step of i takes the value as well, so it is not read again as a file name.
            out.midiApi = toUtf8(arguments.at(++i));
        } else if (a.startsWith(QLatin1String("--midi-api=")) &&
                   (a.mid(11) == QLatin1String("alsa") || a.mid(11) == QLatin1String("jack"))) {
            // The prefix is 11 characters long, so "--midi-api=jack" leaves "jack".
            out.midiApi = toUtf8(a.mid(11));
        } else if (!a.startsWith(QLatin1Char('-')) && out.fileToOpen.empty()) {
            out.fileToOpen = toUtf8(a);
        } else {
            out.unknown.push_back(toUtf8(a));
        }
    }
    return out;
}

} // namespace trimbelo::gui
