#include "dialogs/DescriptionDialog.h"

#include "common/Format.h"
#include "common/Prompter.h"
#include "common/Text8.h"
#include "common/Texts.h"
#include "help/HelpTopics.h"
#include "shared/HelpTopic.h"
#include "shared/UiText.h"
#include "widgets/OkCancelButtons.h"
#include "widgets/SocketName.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace trimbelo::gui {

namespace {
constexpr int kSocketsPerGroup = 8;

QLineEdit* textBox(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // Wide enough for most of a full 99-character description.
    box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 90);
    return box;
}

QLabel* label(std::string_view text, const QString& name, QWidget* parent) {
    auto* l = new QLabel(ui(text), parent);
    l->setObjectName(name);
    return l;
}
} // namespace

DescriptionDialog::DescriptionDialog(ConfigurationDocument& doc, Prompter& prompter,
                                     QWidget* parent)
    : QDialog(parent), doc_(doc), prompter_(prompter) {
    setObjectName("descriptionDialog");
    setWindowTitle(ui(texts::kDescriptionCaption));
    setHelpTopic(this, QString::fromLatin1(help::kDescription));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    QLabel* titleLabel = label(texts::kDescriptionTitleLabel, "titleLabel", this);
    layout->addWidget(titleLabel);
    title_ = textBox("titleBox", this);
    titleLabel->setBuddy(title_);
    layout->addWidget(title_);
    QLabel* descriptionLabel = label(texts::kDescriptionTextLabel, "descriptionLabel", this);
    layout->addWidget(descriptionLabel);
    description_ = textBox("descriptionBox", this);
    descriptionLabel->setBuddy(description_);
    layout->addWidget(description_);

    const auto group = [&](std::string_view heading, const char* name, int first) {
        layout->addSpacing(6);
        layout->addWidget(label(heading, QString::fromLatin1(name), this));
        auto* grid = new QGridLayout;
        grid->setVerticalSpacing(2);
        for (int i = 0; i < kSocketsPerGroup; ++i) {
            const int s = first + i;
            grid->addWidget(
                label(formatText(texts::kDescriptionSocketNumber, std::to_string(i + 1)),
                      QStringLiteral("socketLabel%1").arg(s + 1), this),
                i, 0, Qt::AlignRight);
            sockets_[static_cast<std::size_t>(s)] =
                textBox(QStringLiteral("socketBox%1").arg(s + 1), this);
            grid->addWidget(sockets_[static_cast<std::size_t>(s)], i, 1);
            // Its label is only the number: a screen reader hears the whole name.
            sockets_[static_cast<std::size_t>(s)]->setAccessibleName(socketName(s));
        }
        layout->addLayout(grid);
    };
    group(texts::kSwitchedDescriptionsLabel, "switchedLabel", 0);
    group(texts::kProportionalDescriptionsLabel, "proportionalLabel", kSocketsPerGroup);

    addOkCancelButtons(this, layout);

    title_->setText(fromUtf8(text8ToUtf8(doc_.title.str())));
    description_->setText(fromUtf8(text8ToUtf8(doc_.description.str())));
    for (int s = 0; s < kSocketCount; ++s) {
        sockets_[static_cast<std::size_t>(s)]->setText(
            fromUtf8(text8ToUtf8(doc_.socketDescriptions[static_cast<std::size_t>(s)].str())));
    }
    // Filling the boxes is no edit.
    const auto edited = [this] { changed_ = true; };
    connect(title_, &QLineEdit::textEdited, this, edited);
    connect(description_, &QLineEdit::textEdited, this, edited);
    for (QLineEdit* box : sockets_) {
        connect(box, &QLineEdit::textEdited, this, edited);
    }
}

void DescriptionDialog::accept() {
    bool replaced = false;
    // Takes one box into its field: 8-bit text, cut with the box's message when too long.
    const auto take = [&](QLineEdit* box, auto& field, std::string_view tooMany) {
        Text8Conversion text = utf8ToText8(toUtf8(box->text()));
        replaced = replaced || text.replaced;
        if (text.text.size() > field.kCapacity) {
            text.text.resize(field.kCapacity);
            showInformation(prompter_,
                            formatText(texts::kTwoLines, std::string(tooMany),
                                       std::string(texts::kStringTruncated)),
                            std::string(texts::kAppTitle));
        }
        field.assign(text.text);
    };
    take(title_, doc_.title, texts::kTooManyTitleCharacters);
    take(description_, doc_.description, texts::kTooManyDescriptionCharacters);
    for (int s = 0; s < kSocketCount; ++s) {
        take(sockets_[static_cast<std::size_t>(s)],
             doc_.socketDescriptions[static_cast<std::size_t>(s)], texts::kTooManySocketCharacters);
    }
    if (replaced) {
        showInformation(prompter_, std::string(texts::kTextsReplaced),
                        std::string(texts::kAppTitle));
    }
    if (changed_) {
        doc_.modified = 1;
    }
    QDialog::accept();
}

} // namespace trimbelo::gui
