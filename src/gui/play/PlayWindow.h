#pragma once

#include "device/Clock.h"
#include "performance/PerformanceRecorder.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QTimer;

namespace trimbelo {
struct ConfigurationDocument;
class MidiSink;
class PerformanceEngine;
class Prompter;
} // namespace trimbelo

namespace trimbelo::gui {

class ProportionalSocketSlider;
class SwitchedSocketButton;

// "Play Configuration": the sixteen sockets as the front panel shows them, played
// together as the box plays them, out of the audition output. Switched sockets are
// buttons (or the keys 1-8), proportional ones vertical sliders; each lights while it
// sounds. Escape is All Notes Off. Record and Stop keep what was played, for "Save
// Performance As...". Closing sets the synthesiser up again, which silences every note.
class PlayWindow : public QDialog {
    Q_OBJECT
public:
    // The clock is the engine's; none: the steady clock.
    PlayWindow(ConfigurationDocument& doc, MidiSink& sink, Prompter& prompter, QWidget* parent,
               const Clock* clock = nullptr);
    ~PlayWindow() override;

    // Sets the synthesiser up: false when that failed (the user has been told), and the
    // window is then not shown.
    bool start();

    // Asks where to save a performance; none: the file dialog.
    void setSaveChooser(std::function<std::optional<std::string>()> chooser) {
        chooseSave_ = std::move(chooser);
    }

    SwitchedSocketButton* switchedSocket(int n) const { return switched_.at(n); }
    ProportionalSocketSlider* proportionalSocket(int n) const { return proportional_.at(n); }
    QPushButton* recordButton() const { return record_; }
    const PerformanceRecorder& recorder() const { return recorder_; }
    PerformanceEngine& engine() const { return *engine_; }

    // Socket 0-15 to a level 0-127, as the controls do.
    void setLevel(int socket, int level);
    void allNotesOff();
    void toggleRecording();
    void savePerformance();

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void buildWidgets();
    void refresh();
    void timeoutDue();

    ConfigurationDocument& doc_;
    Prompter& prompter_;
    std::unique_ptr<Clock> ownClock_;
    const Clock& clock_;
    std::unique_ptr<PerformanceEngine> engine_;
    PerformanceRecorder recorder_;
    std::function<std::optional<std::string>()> chooseSave_;
    std::array<SwitchedSocketButton*, 8> switched_{};
    std::array<ProportionalSocketSlider*, 8> proportional_{};
    QPushButton* record_ = nullptr;
    QPushButton* save_ = nullptr;
    QLabel* status_ = nullptr;
    QTimer* timeout_ = nullptr;
    bool closed_ = false;
};

} // namespace trimbelo::gui
