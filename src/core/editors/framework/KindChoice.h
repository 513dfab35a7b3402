#pragma once

#include "editors/framework/EditorModel.h"
#include "editors/framework/FrameworkCallback.h"

#include <functional>

namespace trimbelo {

class Prompter;

// A front end's loading of the editor of a kind with the working record (and showing it).
using LoadEditor = std::function<LoadOutcome(EditorKind)>;

// The change of kind on a socket page, as the main window runs it for the function list,
// a socket chosen and Cancel. A kind the socket does not take is refused with the
// desktop's warning, and the stored record's kind is shown instead: None for a stored
// record the socket does not take either (a foreign file's), whose Apply can clear it.
// Otherwise the stored record goes into the working copy and the editor loads it; an
// editor that cannot take the socket (no free sequence block) asks for Cancel, and the
// stored kind is shown again. Gives the kind shown.
EditorKind showKindOnSocket(int socket, EditorKind kind, const ConfigurationDocument& doc,
                            WorkingCopies& working, Prompter& prompter, const LoadEditor& load);

} // namespace trimbelo
