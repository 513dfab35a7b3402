#pragma once

#include "document/ConfigurationDocument.h"

#include <string>

namespace trimbelo {

// One change to the configuration as the undo history keeps it: the document before and
// after, and the words of the menu item ("Apply Chord Builder on Switched socket 3").
struct DocumentChange {
    std::string text;
    ConfigurationDocument before;
    ConfigurationDocument after;
    // A card read replaces the configuration's origin too: undoing it brings the old name
    // back. Every other change leaves the name to the File commands.
    bool carriesFileName = false;
};

// Whether two documents hold the same configuration: every stored field, but not whether
// it was saved nor where it came from.
bool sameContent(const ConfigurationDocument& a, const ConfigurationDocument& b);

// Puts a snapshot's configuration into the document (and its name when the change carries
// it); `modified` is the caller's, who knows whether that state was saved.
void restoreContent(ConfigurationDocument& doc, const ConfigurationDocument& snapshot,
                    bool withFileName);

} // namespace trimbelo
