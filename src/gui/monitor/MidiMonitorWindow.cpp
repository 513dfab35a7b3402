#include "monitor/MidiMonitorWindow.h"

#include "common/AtomicFile.h"
#include "common/Format.h"
#include "common/Texts.h"
#include "help/HelpTopics.h"
#include "shared/HelpTopic.h"
#include "shared/UiText.h"
#include "widgets/ReportView.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

namespace trimbelo::gui {

namespace {

// Often enough to follow a transfer, seldom enough to cost nothing beside it.
constexpr std::chrono::milliseconds kRefreshInterval{100};

QPushButton* button(std::string_view text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(ui(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

MidiMonitorWindow::MidiMonitorWindow(MidiMonitor& monitor, Services services, QWidget* parent)
    : QWidget(parent, Qt::Window), monitor_(monitor), services_(std::move(services)) {
    setObjectName(QStringLiteral("midiMonitor"));
    setWindowTitle(ui(texts::kMonitorTitle));
    setHelpTopic(this, QString::fromLatin1(help::kMonitor));

    auto* show = new QLabel(ui(texts::kMonitorShow), this);
    filter_ = new QComboBox(this);
    filter_->setObjectName(QStringLiteral("monitorFilter"));
    // In MonitorFilter's order.
    filter_->addItem(ui(texts::kMonitorBox));
    filter_->addItem(ui(texts::kMonitorAudition));
    filter_->addItem(ui(texts::kMonitorBoth));
    filter_->setCurrentIndex(static_cast<int>(MonitorFilter::Both));
    filter_->setAccessibleName(ui(texts::kMonitorShow).remove(QLatin1Char('&')));
    show->setBuddy(filter_);
    pause_ = button(texts::kMonitorPause, "monitorPause", this);
    pause_->setCheckable(true);
    auto* clear = button(texts::kMonitorClear, "monitorClear", this);
    auto* save = button(texts::kMonitorSave, "monitorSave", this);
    auto* help = button(texts::kMonitorHelp, "monitorHelp", this);
    auto* close = button(texts::kMonitorClose, "monitorClose", this);

    lines_ = new ReportView(ui(texts::kMonitorTitle), this);
    lines_->setObjectName(QStringLiteral("monitorLines"));
    lines_->setMaximumBlockCount(static_cast<int>(kMonitorCapacity));

    auto* controls = new QHBoxLayout;
    controls->addWidget(show);
    controls->addWidget(filter_);
    controls->addWidget(pause_);
    controls->addWidget(clear);
    controls->addWidget(save);
    controls->addStretch();
    controls->addWidget(help);
    controls->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(lines_);
    resize(900, 420);

    timer_ = new QTimer(this);
    timer_->setInterval(kRefreshInterval);
    connect(timer_, &QTimer::timeout, this, &MidiMonitorWindow::refresh);
    connect(filter_, &QComboBox::currentIndexChanged, this, &MidiMonitorWindow::rebuild);
    connect(pause_, &QPushButton::toggled, this, [this](bool on) { monitor_.setPaused(on); });
    connect(clear, &QPushButton::clicked, this, [this] {
        monitor_.clear();
        rebuild();
    });
    connect(save, &QPushButton::clicked, this, &MidiMonitorWindow::saveAsText);
    connect(help, &QPushButton::clicked, this, [this] {
        if (services_.openHelp) {
            services_.openHelp("midi-monitor.html");
        }
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

MidiMonitorWindow::~MidiMonitorWindow() {
    // Covers a window destroyed while still shown, when hideEvent() of this class is no longer
    // reached. The monitor is held by reference and must outlive the window.
    monitor_.setOpen(false);
}

MonitorFilter MidiMonitorWindow::filter() const {
    return static_cast<MonitorFilter>(filter_->currentIndex());
}

void MidiMonitorWindow::refresh() {
    std::uint64_t last = seen_;
    const auto entries = monitor_.entriesAfter(seen_, filter(), &last);
    // Taken over before the check for no entries, so an advance that the monitor reports counts
    // even if the filter let nothing through.
    seen_ = last;
    if (entries.empty()) {
        return;
    }
    std::string text;
    for (const MonitorEntry& e : entries) {
        // Newlines go only between lines, since appendPlainText() starts a new paragraph itself.
        // The whole batch is appended in one call.
        if (!text.empty()) {
            text += '\n';
        }
        text += monitorLine(e);
    }
    lines_->appendPlainText(fromUtf8(text));
}

void MidiMonitorWindow::rebuild() {
    lines_->clear();
    seen_ = 0;
    refresh();
}

void MidiMonitorWindow::saveAsText() {
    // Stays empty when the user cancels, whichever way the path is asked for.
    std::optional<std::string> path;
    if (services_.chooseSaveFile) {
        path = services_.chooseSaveFile();
    } else {
        const QString chosen = QFileDialog::getSaveFileName(this, ui(texts::kMonitorSaveCaption),
                                                            ui(texts::kMonitorFileName),
                                                            ui(texts::kMonitorFileFilter));
        if (!chosen.isEmpty()) {
            path = toUtf8(chosen);
        }
    }
    if (!path) {
        return;
    }
    // Read from the monitor with the current filter after the path is chosen, not copied from the
    // view.
    const std::string text = monitor_.text(filter());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // A returned value is the reason for the failure; success returns none.
    if (const auto why = replaceFileAtomically(*path, {bytes, text.size()})) {
        if (services_.prompter != nullptr) {
            showError(*services_.prompter, formatText(texts::kMonitorUnableToSave, *why),
                      std::string(texts::kAppTitle));
        }
    }
}

void MidiMonitorWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    monitor_.setOpen(true);
    // Fills the view at once rather than a timer interval later, continuing from seen_ if the
    // window was shown before.
    refresh();
    timer_->start();
}

void MidiMonitorWindow::hideEvent(QHideEvent* event) {
    monitor_.setOpen(false);
    timer_->stop();
    QWidget::hideEvent(event);
}

} // namespace trimbelo::gui
