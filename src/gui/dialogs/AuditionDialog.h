#pragma once

#include "audition/AuditionTimer.h"
#include "common/ResultCodes.h"
#include "document/ConfigurationDocument.h"

#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

class QTimer;

namespace trimbelo {
class AuditionSession;
class MidiSink;
class Prompter;
} // namespace trimbelo

namespace trimbelo::gui {

class SliderRow;

// What an editor auditions with: the document (its program map sets the synthesiser up),
// the audition output (none: no audition device), the prompter for the set-up's errors,
// and how a modal dialog is run (exec, or a test's hand that closes it).
struct AuditionContext {
    ConfigurationDocument* document = nullptr;
    MidiSink* sink = nullptr;
    Prompter* prompter = nullptr;
    std::function<int(QDialog&)> runDialog;
};

// Runs a modal dialog through the context's hand, or exec() without one.
int runModal(const AuditionContext& context, QDialog& dialog);

// "Audition Configuration": a stimulus slider 0-100 that stands in for the sensor and
// plays a copy of a record on the audition output as the box would; a timer for the
// record's time-out. Closing (Close, the close box, or a close asked for by a hidden
// editor) sets the synthesiser up again, which silences every note.
class AuditionDialog : public QDialog {
    Q_OBJECT
public:
    AuditionDialog(ConfigurationDocument& doc, std::span<const std::uint8_t> record,
                   const UserSequenceBlock* block, MidiSink& sink, Prompter& prompter,
                   QWidget* parent);
    ~AuditionDialog() override;

    // Starts the audition: false when the synthesiser could not be set up (the user has
    // been told), and the dialog is then not shown.
    bool start();

    SliderRow* stimulus() const { return stimulus_; }
    QTimer* timeoutTimer() const { return timer_; }

    void done(int result) override;

private:
    class Timer;

    void sliderMoved(int position);

    QTimer* timer_;
    std::unique_ptr<Timer> timerAdapter_;
    std::unique_ptr<AuditionSession> session_;
    SliderRow* stimulus_;
    bool closed_ = false;
};

// auditionRecord(record, block or none, parent, place): runs the audition dialog modally
// on a copy of the record. While it is open the dialog is kept in `place`, so that the
// editor can ask it to close when the editor is hidden. Failed without a record.
Result auditionRecord(const AuditionContext& context, std::span<const std::uint8_t> record,
                      const UserSequenceBlock* block, QWidget* parent, QPointer<QDialog>& place);

} // namespace trimbelo::gui
