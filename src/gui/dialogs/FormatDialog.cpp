#include "dialogs/FormatDialog.h"

#include "common/Texts.h"
#include "device/CardSize.h"
#include "help/HelpTopics.h"
#include "shared/HelpTopic.h"
#include "shared/UiText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace trimbelo::gui {

FormatDialog::FormatDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("formatDialog");
    setWindowTitle(ui(texts::kFormatCaption));
    setHelpTopic(this, QString::fromLatin1(help::kFormat));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    int line = 1;
    for (const auto text : {texts::kFormatWarning1, texts::kFormatWarning2, texts::kFormatChoose}) {
        auto* label = new QLabel(ui(text), this);
        label->setObjectName(QStringLiteral("formatText%1").arg(line++));
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto* sizes = new QHBoxLayout;
    QRadioButton* first = choice(ui(cardSizeText(kCardSize4Kbit)), "format4Kbit", kCardSize4Kbit);
    sizes->addWidget(first);
    sizes->addWidget(choice(ui(cardSizeText(kCardSize16Kbit)), "format16Kbit", kCardSize16Kbit));
    sizes->addWidget(choice(ui(cardSizeText(kCardSize64Kbit)), "format64Kbit", kCardSize64Kbit));
    first->setChecked(true);
    layout->addLayout(sizes);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(ui(texts::kOk), this);
    ok->setObjectName("okButton");
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(ui(texts::kCancel), this);
    cancel->setObjectName("cancelButton");
    cancel->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(420);
}

QRadioButton* FormatDialog::choice(const QString& text, const char* name, unsigned size) {
    auto* b = new QRadioButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    // A change sends two signals, one from the button going off and one from the button going on.
    // Only the latter may store its size: going from 4 to 16 Kbit leaves 2048, whichever signal
    // comes first.
    connect(b, &QRadioButton::toggled, this, [this, size](bool on) {
        if (on) {
            chosen_ = size;
        }
    });
    return b;
}

} // namespace trimbelo::gui
