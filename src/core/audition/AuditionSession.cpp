/*
 * Runs one audition from opening to closing. Slider positions and timer notices both end in the
 * player's playLevel, so they share its state, while the synthesiser set-up is sent at both ends
 * of the session.
 */
#include "audition/AuditionSession.h"

#include "audition/AuditionSetup.h"

namespace trimbelo {

AuditionSession::AuditionSession(ConfigurationDocument& doc, std::span<const std::uint8_t> record,
                                 const UserSequenceBlock* block, MidiSink& sink,
                                 AuditionTimer& timer, Prompter& prompter)
    : doc_(doc), sink_(sink), timer_(timer), prompter_(prompter),
      player_(record, block, sink, timer) {}

bool AuditionSession::open() {
    player_.reset();
    return !isFailure(sendAuditionSetup(doc_, sink_, &prompter_));
}

int AuditionSession::sliderMoved(int position) {
    const int level = auditionLevel(position);
    player_.playLevel(level);
    return level;
}

void AuditionSession::timerFired() {
    player_.playLevel(kTimeoutCode);
}

void AuditionSession::close() {
    // Stopped first, so that no further time-out is asked for once the set-up has silenced the
    // output. The null prompter keeps a failure on closing quiet.
    timer_.stop();
    sendAuditionSetup(doc_, sink_, nullptr);
}

} // namespace trimbelo
