#include "dialogs/DescriptionDialog.h"

#include "common/Format.h"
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
    : QDialog(parent), doc_(doc), prompter_(prompter), model_(doc) {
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

    const DescriptionForm& form = model_.form();
    title_->setText(fromUtf8(form.title));
    description_->setText(fromUtf8(form.description));
    for (int s = 0; s < kSocketCount; ++s) {
        sockets_[static_cast<std::size_t>(s)]->setText(
            fromUtf8(form.sockets[static_cast<std::size_t>(s)]));
    }
    // Filling the boxes is no edit.
    const auto edited = [this] { model_.noteEdited(); };
    connect(title_, &QLineEdit::textEdited, this, edited);
    connect(description_, &QLineEdit::textEdited, this, edited);
    for (QLineEdit* box : sockets_) {
        connect(box, &QLineEdit::textEdited, this, edited);
    }
}

void DescriptionDialog::accept() {
    DescriptionForm form;
    form.title = toUtf8(title_->text());
    form.description = toUtf8(description_->text());
    for (int s = 0; s < kSocketCount; ++s) {
        form.sockets[static_cast<std::size_t>(s)] =
            toUtf8(sockets_[static_cast<std::size_t>(s)]->text());
    }
    model_.takeForm(std::move(form));
    model_.accept(doc_, prompter_);
    QDialog::accept();
}

} // namespace trimbelo::gui
