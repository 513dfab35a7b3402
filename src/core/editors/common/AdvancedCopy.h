#pragma once

#include "editors/common/ChangedFlag.h"

namespace trimbelo {

// The working copy an advanced dialog edits. The editor hands one out when the dialog
// opens (openAdvanced) and takes it back on "Close" (closeAdvanced); closing the dialog
// any other way just drops the object, so the editor keeps what it had. Every edit marks
// the editor changed at once, as the dialog's controls do, even when the copy is dropped.
template <typename Settings> class AdvancedCopy {
public:
    AdvancedCopy(const Settings& settings, ChangedFlag& changed)
        : settings_(settings), changed_(&changed) {}

    const Settings& settings() const { return settings_; }

protected:
    // The settings for an edit; marks the editor changed.
    Settings& edit() {
        changed_->set();
        return settings_;
    }

private:
    Settings settings_;
    ChangedFlag* changed_;
};

} // namespace trimbelo
