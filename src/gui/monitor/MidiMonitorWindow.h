#pragma once

#include "common/Prompter.h"
#include "monitor/MidiMonitor.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QComboBox;
class QPushButton;
class QTimer;

namespace trimbelo::gui {

class ReportView;

// The MIDI Monitor window: the lines of the monitor's ring, the filter, pause, clear and
// save. The monitor keeps messages only while this window is shown; the window reads what
// is new on a timer, so a fast transfer never waits for it.
class MidiMonitorWindow : public QWidget {
    Q_OBJECT
public:
    struct Services {
        Prompter* prompter = nullptr;
        // The file to save to; none: a file dialog.
        std::function<std::optional<std::string>()> chooseSaveFile;
        std::function<void(const std::string& topic)> openHelp;
    };

    MidiMonitorWindow(MidiMonitor& monitor, Services services, QWidget* parent = nullptr);
    ~MidiMonitorWindow() override;

    MonitorFilter filter() const;
    // Reads what the monitor got since the last read (the timer calls it).
    void refresh();
    void saveAsText();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void rebuild();

    MidiMonitor& monitor_;
    Services services_;
    std::uint64_t seen_ = 0;
    QComboBox* filter_ = nullptr;
    QPushButton* pause_ = nullptr;
    ReportView* lines_ = nullptr;
    QTimer* timer_ = nullptr;
};

} // namespace trimbelo::gui
