#include "play/PlayWindow.h"

#include "audition/AuditionSetup.h"
#include "audition/MidiSink.h"
#include "common/AtomicFile.h"
#include "common/Format.h"
#include "common/Prompter.h"
#include "common/Text8.h"
#include "common/Texts.h"
#include "document/ConfigurationDocument.h"
#include "functions/SocketNames.h"
#include "help/HelpTopics.h"
#include "performance/PerformanceEngine.h"
#include "performance/StandardMidiFile.h"
#include "play/PlaySockets.h"
#include "shared/HelpTopic.h"
#include "shared/UiText.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

namespace trimbelo::gui {

namespace {

PlaySocketText socketText(const ConfigurationDocument& doc, int socket) {
    const SocketNameParts parts = socketNameParts(socket);
    return {fillText(parts.pattern, {QString::number(parts.number)}),
            fromUtf8(text8ToUtf8(doc.socketDescriptions[static_cast<std::size_t>(socket)].str()))};
}

QLabel* descriptionLabel(const PlaySocketText& text, QWidget* parent) {
    auto* label = new QLabel(text.description, parent);
    label->setObjectName("socketDescription");
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setMaximumWidth(110);
    label->setStyleSheet("color: white; font-size: 8pt;");
    return label;
}

// The switched socket of key 1-8, or -1.
int socketOfKey(int key) {
    // The digit key codes are consecutive, so Key_3 minus Key_1 gives socket 2.
    return key >= Qt::Key_1 && key <= Qt::Key_8 ? key - Qt::Key_1 : -1;
}

} // namespace

PlayWindow::PlayWindow(ConfigurationDocument& doc, MidiSink& sink, Prompter& prompter,
                       QWidget* parent, const Clock* clock)
    : QDialog(parent), doc_(doc), prompter_(prompter),
      ownClock_(clock == nullptr ? std::make_unique<SteadyClock>() : nullptr),
      clock_(clock == nullptr ? *ownClock_ : *clock) {
    setObjectName("playWindow");
    setWindowTitle(ui(texts::kPlayTitle));
    setHelpTopic(this, QString::fromLatin1(help::kPlay));
    setModal(true);
    engine_ = std::make_unique<PerformanceEngine>(doc_, sink, clock_);
    engine_->setObserver([this](Clock::TimePoint at, std::span<const std::uint8_t> bytes) {
        recorder_.add(at, bytes);
    });
    timeout_ = new QTimer(this);
    timeout_->setObjectName("playTimeoutTimer");
    timeout_->setSingleShot(true);
    timeout_->setTimerType(Qt::PreciseTimer);
    connect(timeout_, &QTimer::timeout, this, &PlayWindow::timeoutDue);
    buildWidgets();
}

PlayWindow::~PlayWindow() = default;

void PlayWindow::buildWidgets() {
    auto* layout = new QVBoxLayout(this);

    // The front panel: numbers 1-8, the switched sockets above the proportional ones.
    auto* panel = new QWidget(this);
    panel->setObjectName("playPanel");
    panel->setAutoFillBackground(true);
    QPalette navy = panel->palette();
    navy.setColor(QPalette::Window, QColor(0x1b, 0x26, 0x5c));
    navy.setColor(QPalette::WindowText, Qt::white);
    panel->setPalette(navy);
    auto* grid = new QGridLayout(panel);
    for (int n = 0; n < kSwitchedSocketCount; ++n) {
        auto* number = new QLabel(QString::number(n + 1), panel);
        number->setAlignment(Qt::AlignCenter);
        number->setStyleSheet("color: white; font-weight: bold;");
        grid->addWidget(number, 0, n);

        const int s = n;
        const PlaySocketText sw = socketText(doc_, s);
        auto* button = new SwitchedSocketButton(s, sw, panel);
        switched_[static_cast<std::size_t>(n)] = button;
        // Uses pressed and released, not clicked, because the level must last exactly as long as
        // the button is held.
        connect(button, &QPushButton::pressed, this, [this, s] { setLevel(s, 127); });
        connect(button, &QPushButton::released, this, [this, s] { setLevel(s, 0); });
        grid->addWidget(button, 1, n);
        grid->addWidget(descriptionLabel(sw, panel), 2, n);

        // Each column holds a switched socket and the proportional one eight further on: column 2
        // has sockets 2 and 10.
        const int p = kSwitchedSocketCount + n;
        const PlaySocketText pr = socketText(doc_, p);
        auto* slider = new ProportionalSocketSlider(p, pr, panel);
        slider->setPalette(navy);
        proportional_[static_cast<std::size_t>(n)] = slider;
        connect(slider, &ProportionalSocketSlider::levelChanged, this,
                [this, p](int level) { setLevel(p, level); });
        grid->addWidget(slider, 3, n);
        grid->addWidget(descriptionLabel(pr, panel), 4, n);
    }
    layout->addWidget(panel);

    auto* buttons = new QHBoxLayout;
    auto* notesOff = new QPushButton(ui(texts::kPlayAllNotesOff), this);
    notesOff->setObjectName("allNotesOffButton");
    notesOff->setToolTip(QStringLiteral("Esc"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // one during play.
    notesOff->setAutoDefault(false);
    record_ = new QPushButton(ui(texts::kPlayRecord), this);
    record_->setObjectName("recordButton");
    record_->setCheckable(true);
    record_->setAutoDefault(false);
    save_ = new QPushButton(ui(texts::kPlaySaveAs), this);
    save_->setObjectName("savePerformanceButton");
    save_->setAutoDefault(false);
    status_ = new QLabel(this);
    status_->setObjectName("playStatus");
    auto* close = new QPushButton(ui(texts::kPlayClose), this);
    close->setObjectName("closeButton");
    close->setAutoDefault(false);
    buttons->addWidget(notesOff);
    buttons->addWidget(record_);
    buttons->addWidget(save_);
    buttons->addWidget(status_, 1);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(notesOff, &QPushButton::clicked, this, &PlayWindow::allNotesOff);
    connect(record_, &QPushButton::clicked, this, &PlayWindow::toggleRecording);
    connect(save_, &QPushButton::clicked, this, &PlayWindow::savePerformance);
    // accept() ends in done(), which stops the engine.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

bool PlayWindow::start() {
    if (isFailure(engine_->start(&prompter_))) {
        // Marks the window as closed so that done() does not stop an engine that failed to start,
        // and setLevel() does not play on it.
        closed_ = true;
        return false;
    }
    refresh();
    return true;
}

void PlayWindow::setLevel(int socket, int level) {
    // A control can still send a signal after done(), and it must not reach the stopped engine.
    if (closed_) {
        return;
    }
    engine_->setLevel(socket, level);
    // All sockets are refreshed, not just this one, and the next deadline is worked out again.
    refresh();
}

// The sliders and buttons keep their positions; only the lit states are read again.
void PlayWindow::allNotesOff() {
    engine_->allNotesOff();
    refresh();
}

void PlayWindow::toggleRecording() {
    if (recorder_.isRecording()) {
        recorder_.end(clock_.now());
        const auto length =
            recorder_.isEmpty() ? std::chrono::microseconds{0} : recorder_.messages().back().at;
        status_->setText(
            fillText(texts::kPlayRecorded,
                     {QString::number(static_cast<double>(length.count()) / 1e6, 'f', 1)}));
    } else {
        recorder_.begin(clock_.now(), auditionSetupData(doc_));
        status_->setText(ui(texts::kPlayRecording));
    }
    record_->setChecked(recorder_.isRecording());
    record_->setText(ui(recorder_.isRecording() ? texts::kPlayStop : texts::kPlayRecord));
}

void PlayWindow::savePerformance() {
    // Stopping through toggleRecording() also brings the button and the status text up to date
    // before the save.
    if (recorder_.isRecording()) {
        toggleRecording();
    }
    if (recorder_.isEmpty()) {
        showInformation(prompter_, std::string(texts::kPlayNothingRecorded),
                        std::string(texts::kPlayTitle));
        return;
    }
    std::optional<std::string> path;
    if (chooseSave_) {
        path = chooseSave_();
    } else {
        QString chosen = QFileDialog::getSaveFileName(this, ui(texts::kPlaySaveAs), {},
                                                      ui(texts::kPlaySaveFilter));
        // The dialog does not add the filter's extension everywhere.
        if (!chosen.isEmpty() && QFileInfo(chosen).suffix().isEmpty()) {
            // "take" becomes "take.mid", while "take.v2" already has a suffix and is left alone.
            chosen += QStringLiteral(".mid");
        }
        if (!chosen.isEmpty()) {
            path = toUtf8(chosen);
        }
    }
    if (!path) {
        return;
    }
    // A returned value is the reason the file could not be written; the recording is kept, so
    // saving can be tried again.
    if (const auto failure =
            replaceFileAtomically(*path, writeStandardMidiFile(recorder_.messages()))) {
        showError(prompter_, formatText(texts::kPlaySaveFailed, *failure),
                  std::string(texts::kPlayTitle));
    }
}

// Accepting, rejecting and closing the window all end here. closed_ lets the engine be stopped
// only once, and it is set before the stop so that later control signals are ignored.
void PlayWindow::done(int result) {
    if (!closed_) {
        closed_ = true;
        timeout_->stop();
        engine_->stop();
    }
    QDialog::done(result);
}

void PlayWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        allNotesOff(); // not the dialog's usual close
        return;
    }
    const int socket = socketOfKey(event->key());
    if (socket < 0) {
        QDialog::keyPressEvent(event);
        return;
    }
    // A held key repeats, and on some platforms each repeat also sends a release; ignoring repeats
    // here and in keyReleaseEvent() keeps the note held. setDown() changes only the look and emits
    // no pressed signal, so the level is set separately.
    if (!event->isAutoRepeat()) {
        switched_[static_cast<std::size_t>(socket)]->setDown(true);
        setLevel(socket, 127);
    }
}

void PlayWindow::keyReleaseEvent(QKeyEvent* event) {
    const int socket = socketOfKey(event->key());
    if (socket < 0) {
        QDialog::keyReleaseEvent(event);
        return;
    }
    if (!event->isAutoRepeat()) {
        switched_[static_cast<std::size_t>(socket)]->setDown(false);
        setLevel(socket, 0);
    }
}

void PlayWindow::timeoutDue() {
    // The engine handles what is due first, so that refresh() reads the new lit states and the
    // deadline after this one.
    engine_->poll();
    refresh();
}

void PlayWindow::refresh() {
    for (int n = 0; n < kSwitchedSocketCount; ++n) {
        switched_[static_cast<std::size_t>(n)]->setLit(engine_->isLit(n));
        proportional_[static_cast<std::size_t>(n)]->setLit(
            engine_->isLit(kSwitchedSocketCount + n));
    }
    // The next time-out, on a timer of its own.
    if (const auto next = engine_->nextDeadline()) {
        // Rounded up so the timer does not fire before the deadline: 2.3 ms left gives 3 ms, where
        // 2 ms would poll too early. A deadline already past gives a negative wait, which is
        // raised to 0. Starting a running timer replaces its old wait.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - clock_.now());
        timeout_->start(std::max(wait, std::chrono::milliseconds{0}));
    } else {
        // Drops a wait set earlier for a deadline that no longer exists.
        timeout_->stop();
    }
}

} // namespace trimbelo::gui
