#pragma once

#include "common/ResultCodes.h"
#include "device/BoxAccess.h"
#include "device/CardOperations.h"
#include "mainwindow/GuiThreadPrompter.h"

#include <QObject>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace trimbelo {
class BoxConnection;
struct ConfigurationDocument;
} // namespace trimbelo

namespace trimbelo::gui {

// The Programming menu's card operations, run on a worker thread so that the window keeps
// repainting: every message and the FORMAT dialog are shown on the GUI thread, input to
// the main window is held back, the communication cursor is up, and a progress dialog
// shows block n of m while a configuration is written or read.
class TransferProgressDialog;

class CardCommands : public QObject {
    Q_OBJECT
public:
    using DialogRunner = std::function<int(QDialog&)>;

    // access, when given, holds the box for each operation (HeldBox).
    CardCommands(QWidget* window, BoxConnection& box, Prompter& prompter, DialogRunner runDialog,
                 BoxAccess* access = nullptr);
    ~CardCommands() override;

    Result writeConfigurationToCard(ConfigurationDocument& doc);
    Result readConfigurationFromCard(ConfigurationDocument& doc);
    Result formatCard();
    Result eraseCard();
    Result toggleWriteProtect();
    Result toggleCopyProtect();

    std::size_t currentCardSize() const { return operations_.currentCardSize(); }
    bool busy() const { return busy_; }

Q_SIGNALS:
    // The operation has ended (the main window finishes a deferred minimise).
    void finished();

private:
    class DialogFormatChooser;

    Result run(const std::function<Result()>& operation, bool writing);
    void showProgress(int block, int blocks, bool writing);

    QWidget* window_;
    GuiThreadPrompter prompter_;
    CardOperations operations_;
    std::optional<HeldBox> held_;
    DialogRunner runDialog_;
    TransferProgressDialog* progress_ = nullptr;
    bool busy_ = false;
};

} // namespace trimbelo::gui
