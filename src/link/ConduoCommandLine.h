#pragma once

#include <QStringList>

namespace trimbelo::link {

// Test mode: the whole command line is "/test", exactly as written (arguments after the
// program name).
bool isTestMode(const QStringList& arguments);

} // namespace trimbelo::link
