/*
 * Lets the user play a record by hand with a slider. The dialog owns the widgets, a QTimer and an
 * AuditionSession; slider moves and timer ticks are passed on to the session, which in turn starts
 * and stops the timer through a small adapter. start() has to succeed before the dialog is run,
 * and done() closes the session once on the way out. auditionRecord() takes a caller through that
 * whole sequence.
 */
#include "dialogs/AuditionDialog.h"

#include "audition/AuditionSession.h"
#include "audition/MidiSink.h"
#include "common/Texts.h"
#include "shared/UiText.h"
#include "widgets/SliderRow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace trimbelo::gui {

namespace {
constexpr int kStimulusMax = 100;
constexpr int kStimulusTick = 10;
} // namespace

// The record's time-out on the dialog's own timer.
class AuditionDialog::Timer : public AuditionTimer {
public:
    // Holds only a reference, so the QTimer must outlive this adapter.
    explicit Timer(QTimer& timer) : timer_(timer) {}
    void start(std::chrono::milliseconds period) override { timer_.start(period); }
    void stop() override { timer_.stop(); }

private:
    QTimer& timer_;
};

int runModal(const AuditionContext& context, QDialog& dialog) {
    return context.runDialog ? context.runDialog(dialog) : dialog.exec();
}

AuditionDialog::AuditionDialog(ConfigurationDocument& doc, std::span<const std::uint8_t> record,
                               const UserSequenceBlock* block, MidiSink& sink, Prompter& prompter,
                               QWidget* parent)
    : QDialog(parent) {
    setObjectName("auditionDialog");
    setWindowTitle(ui(texts::kAuditionTitle));
    setModal(true);
    // Built in the order of need: the adapter refers to the QTimer and the session to the adapter.
    // On destruction the session goes first, then the adapter, and the QTimer last, as a child of
    // the dialog.
    timer_ = new QTimer(this);
    timer_->setObjectName("auditionTimer");
    timerAdapter_ = std::make_unique<Timer>(*timer_);
    session_ =
        std::make_unique<AuditionSession>(doc, record, block, sink, *timerAdapter_, prompter);

    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(ui(texts::kAuditionStimulus), this);
    group->setObjectName("stimulusGroup");
    auto* groupLayout = new QVBoxLayout(group);
    stimulus_ = new SliderRow({0, kStimulusMax, kStimulusTick, 1}, texts::kAuditionLow,
                              texts::kAuditionHigh, group);
    stimulus_->setObjectName("stimulusRow");
    stimulus_->setMinimumWidth(320);
    groupLayout->addWidget(stimulus_);
    auto* note = new QLabel(ui(texts::kAuditionVelocityNote), group);
    note->setObjectName("velocityNote");
    note->setWordWrap(true);
    groupLayout->addWidget(note);
    layout->addWidget(group);

    auto* buttons = new QHBoxLayout;
    auto* close = new QPushButton(ui(texts::kAuditionClose), this);
    close->setObjectName("closeButton");
    close->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(stimulus_, &SliderRow::moved, this, &AuditionDialog::sliderMoved);
    // The QTimer is not made single shot here, so timerFired() comes again after each period until
    // the session calls stop().
    connect(timer_, &QTimer::timeout, this, [this] { session_->timerFired(); });
}

// Defined here because the unique_ptr members need the complete Timer and AuditionSession types to
// delete them; the header only declares both.
AuditionDialog::~AuditionDialog() = default;

bool AuditionDialog::start() {
    if (!session_->open()) {
        return false;
    }
    stimulus_->show(0, QStringLiteral("0"));
    return true;
}

void AuditionDialog::sliderMoved(int position) {
    stimulus_->setBoxText(QString::number(position));
    session_->sliderMoved(position);
}

// Close arrives here through accept(), and Escape and the close box through reject(), so this is
// the one place that ends the session. closed_ keeps a second call from closing it twice.
void AuditionDialog::done(int result) {
    if (!closed_) {
        closed_ = true;
        session_->close();
    }
    QDialog::done(result);
}

Result auditionRecord(const AuditionContext& context, std::span<const std::uint8_t> record,
                      const UserSequenceBlock* block, QWidget* parent, QPointer<QDialog>& place) {
    if (record.empty() || context.document == nullptr || context.prompter == nullptr) {
        return Result::Failed;
    }
    // Static, so that it is there for as long as any dialog that refers to it.
    static NoMidiSink noDevice;
    MidiSink& sink = context.sink != nullptr ? *context.sink : noDevice;
    AuditionDialog dialog(*context.document, record, block, sink, *context.prompter, parent);
    // Still a Success, because the user has already seen the reason; Failed is kept for missing
    // input.
    if (!dialog.start()) {
        return Result::Success;
    }
    // Set only around the modal run, so the editor never finds a dialog here that failed to start
    // or has already returned.
    place = &dialog;
    runModal(context, dialog);
    place = nullptr;
    return Result::Success;
}

} // namespace trimbelo::gui
