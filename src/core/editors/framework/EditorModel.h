#pragma once

#include "common/ResultCodes.h"
#include "document/ConfigurationDocument.h"
#include "editors/common/ChangedFlag.h"
#include "functions/SocketFunctionRecord.h"

#include <string>

namespace trimbelo {

class Prompter;

// What Load asks of the framework afterwards: nothing, or to put the socket's stored
// record back as Cancel does (a new user sequence with no free block).
enum class LoadOutcome { Loaded, CancelRequested };

// The socket description field holds 100 bytes: at most 99 characters.
inline constexpr std::size_t kDescriptionMaxChars = DescriptionText::kCapacity;

// Cuts a description to what the socket description field holds.
std::string fitDescription(std::string text);

// The model behind one editor kind: its state, the dialog commands, building the record,
// and its description. The GUI's EditorPage wraps one and only shows it; the editor
// framework (FrameworkCallback.h) does the document's side of Apply and Cancel.
//
// Load keeps the socket and a reference to the framework's working record, which lives
// as long as the framework. A record of the editor's kind is shown as it stands with
// "Apply" and "Cancel" disabled; any other record gives the kind's defaults with both
// enabled, and the working record is not written before Apply (editors that edit it in
// place say so).
class EditorModel {
public:
    virtual ~EditorModel() = default;

    virtual EditorKind kind() const = 0;

    // Load(socket 0-15, working record, the document it came from).
    virtual LoadOutcome Load(int socket, SocketSlot& workingRecord,
                             const ConfigurationDocument& document) = 0;

    // Builds the kind's record into the working record, for "Apply" and "Audition". When
    // the state cannot make a record, shows the kind's message through the prompter and
    // gives Result::Failed; the working record is then not touched.
    virtual Result buildRecord(Prompter& prompter) = 0;

    // The one-line description of the current state (normally the record just loaded or
    // applied), not yet cut to the field.
    virtual std::string describeText() const = 0;

    // Describe(text): the description cut to the 100-byte field.
    void Describe(DescriptionText& text) const { text.assign(fitDescription(describeText())); }

    // "Apply": builds the record; on success clears changed (Apply and Cancel disabled)
    // and the framework may store the working record. On failure nothing else changes.
    Result apply(Prompter& prompter);
    // "Cancel": clears changed; the framework puts the stored record back and reloads it.
    void cancel() { changed_.clear(); }

    bool changed() const { return changed_.isSet(); }
    // Whether "Apply" and "Cancel" are enabled: while the editor holds unapplied edits.
    virtual bool applyEnabled() const { return changed(); }
    virtual bool cancelEnabled() const { return changed(); }

    int socket() const { return socket_; }
    bool switchedSocket() const { return isSwitchedSocket(socket_); }

protected:
    // Load's common first step: remember socket and working record.
    void attach(int socket, SocketSlot& workingRecord) {
        socket_ = socket;
        record_ = &workingRecord;
    }
    // The working record of the last Load (a scratch slot before any Load).
    SocketSlot& record() { return record_ != nullptr ? *record_ : scratch_; }
    const SocketSlot& record() const { return record_ != nullptr ? *record_ : scratch_; }

    ChangedFlag& changedFlag() { return changed_; }
    void markChanged() { changed_.set(); }
    void clearChanged() { changed_.clear(); }

private:
    int socket_ = 0;
    SocketSlot* record_ = nullptr;
    SocketSlot scratch_{};
    ChangedFlag changed_;
};

} // namespace trimbelo
