/*
 * Compares case-sensitively, so "/TEST" does not count.
 */
#include "ConduoCommandLine.h"

namespace trimbelo::link {

bool isTestMode(const QStringList& arguments) {
    return arguments.size() == 1 && arguments.front() == QLatin1String("/test");
}

} // namespace trimbelo::link
