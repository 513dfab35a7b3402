#include "dialogs/AboutDialog.h"

#include "common/ProgramInfo.h"
#include "common/Texts.h"
#include "device/CardSize.h"
#include "help/HelpTopics.h"
#include "shared/HelpTopic.h"
#include "shared/UiText.h"

#include <QFutureWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace trimbelo::gui {

namespace {
QLabel* sunken(const QString& text, const char* name, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(160);
    return l;
}
} // namespace

QString aboutVersionText(const QString& buildVersion, bool debugInfo) {
    QString text = buildVersion.isEmpty() ? ui(texts::kNotAvailable) : buildVersion;
    if (debugInfo) {
        text += ui(texts::kDebugEnabled);
    }
    return text;
}

QString firmwareText(const std::optional<StatusRecord>& status) {
    if (!status) {
        return ui(texts::kNoValue);
    }
    return fillText(texts::kFirmwareVersion, {QString::number(status->firmwareMajor),
                                              QString::number(status->firmwareMinor)});
}

QString aboutCardSizeText(const std::optional<StatusRecord>& status) {
    return ui(status ? trimbelo::cardSizeText(*status) : texts::kNoValue);
}

AboutDialog::AboutDialog(QWidget* parent, bool debugInfo) : QDialog(parent) {
    setObjectName("aboutDialog");
    setWindowTitle(ui(texts::kAppTitle));
    setHelpTopic(this, QString::fromLatin1(help::kAbout));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setObjectName("aboutIcon");
    icon->setPixmap(QIcon(QStringLiteral(":/icons/blent.png")).pixmap(48, 48));
    top->addWidget(icon, 0, Qt::AlignTop);
    auto* credits = new QVBoxLayout;
    auto* line1 = new QLabel(ui(texts::kAboutCredits1), this);
    line1->setObjectName("aboutCredits1");
    auto* line2 = new QLabel(ui(texts::kAboutCredits2), this);
    line2->setObjectName("aboutCredits2");
    for (QLabel* l : {line1, line2}) {
        l->setAlignment(Qt::AlignCenter);
        credits->addWidget(l);
    }
    credits->addWidget(
        sunken(aboutVersionText(QStringLiteral(TRIMBELO_VERSION), debugInfo), "versionText", this));
    auto* licence = new QLabel(ui(kLicenceShort), this);
    licence->setObjectName("aboutLicence");
    licence->setAlignment(Qt::AlignCenter);
    licence->setWordWrap(true);
    credits->addWidget(licence);
    top->addLayout(credits, 1);
    layout->addLayout(top);

    auto* grid = new QGridLayout;
    auto* firmwareLabel = new QLabel(ui(texts::kFirmwareVersionLabel), this);
    firmwareLabel->setObjectName("firmwareLabel");
    auto* cardLabel = new QLabel(ui(texts::kCardSizeAboutLabel), this);
    cardLabel->setObjectName("cardSizeAboutLabel");
    firmware_ = sunken({}, "firmwareText", this);
    cardSize_ = sunken({}, "cardSizeAboutText", this);
    grid->addWidget(firmwareLabel, 0, 0);
    grid->addWidget(firmware_, 0, 1);
    grid->addWidget(cardLabel, 1, 0);
    grid->addWidget(cardSize_, 1, 1);
    layout->addLayout(grid);

    auto* ok = new QPushButton(ui(texts::kOk), this);
    ok->setObjectName("okButton");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutDialog::showStatusWhenAnswered(const QFuture<StatusAnswer>& answer) {
    auto* watcher = new QFutureWatcher<StatusAnswer>(this);
    connect(watcher, &QFutureWatcher<StatusAnswer>::finished, this, [this, watcher] {
        showStatus(watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(answer);
}

void AboutDialog::showStatus(const StatusAnswer& status) {
    firmware_->setText(firmwareText(status));
    cardSize_->setText(aboutCardSizeText(status));
    statusShown_ = true;
    Q_EMIT statusArrived();
}

} // namespace trimbelo::gui
