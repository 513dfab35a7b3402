#include "dialogs/ProgramMapDialog.h"

#include "common/Texts.h"
#include "help/HelpTopics.h"
#include "shared/HelpTopic.h"
#include "shared/UiText.h"
#include "widgets/ClampedSpinBox.h"
#include "widgets/OkCancelButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace trimbelo::gui {

namespace {

// The values are the grid's column numbers, shared by the headings and the cells, so reordering
// the entries moves both together.
enum Column {
    kChannelColumn,
    kProgramColumn,
    kVolumeColumn,
    kPanColumn,
    kReverbColumn,
    kChorusColumn,
    kIncludedColumn
};

QLabel* heading(std::string_view text, const char* name, QWidget* parent) {
    auto* label = new QLabel(ui(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

ClampedSpinBox* numberBox(int minimum, int maximum, const QString& name, QWidget* parent) {
    auto* box = new ClampedSpinBox(minimum, maximum, parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    return box;
}
} // namespace

ProgramMapDialog::ProgramMapDialog(ConfigurationDocument& doc, const NameList& instruments,
                                   Prompter& prompter, QWidget* parent)
    : QDialog(parent), doc_(doc), prompter_(prompter), model_(doc, instruments) {
    setObjectName("programMapDialog");
    setWindowTitle(ui(texts::kProgramMapCaption));
    setHelpTopic(this, QString::fromLatin1(help::kProgramMap));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    grid->addWidget(heading(texts::kProgramMapChannel, "channelHeading", this), 0, kChannelColumn);
    grid->addWidget(heading(texts::kProgramMapProgram, "programHeading", this), 0, kProgramColumn);
    grid->addWidget(heading(texts::kProgramMapVolume, "volumeHeading", this), 0, kVolumeColumn);
    grid->addWidget(heading(texts::kProgramMapPan, "panHeading", this), 0, kPanColumn);
    grid->addWidget(heading(texts::kProgramMapReverb, "reverbHeading", this), 0, kReverbColumn);
    grid->addWidget(heading(texts::kProgramMapChorus, "chorusHeading", this), 0, kChorusColumn);
    grid->addWidget(heading(texts::kProgramMapIncluded, "includedHeading", this), 0,
                    kIncludedColumn);

    for (int i = 0; i < kChannelCount; ++i) {
        const QString n = QString::number(i + 1);
        Row& r = rows_[static_cast<std::size_t>(i)];
        auto* number = new QLabel(n, this);
        number->setObjectName("channel" + n);
        number->setAlignment(Qt::AlignCenter);
        r.program = new QComboBox(this);
        r.program->setObjectName("program" + n);
        r.program->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        r.program->setMinimumContentsLength(22);
        r.volume = numberBox(0, kProgramMapMaxValue, "volume" + n, this);
        r.pan = numberBox(-kProgramMapPanCentre, kProgramMapMaxValue - kProgramMapPanCentre,
                          "pan" + n, this);
        r.reverb = numberBox(0, kProgramMapMaxValue, "reverb" + n, this);
        r.chorus = numberBox(0, kProgramMapMaxValue, "chorus" + n, this);
        r.included = new QCheckBox(this);
        r.included->setObjectName("included" + n);
        // A screen reader hears which channel and column each box is.
        const auto name = [&n](QWidget* w, std::string_view column) {
            w->setAccessibleName(fillText(texts::kProgramMapCell, {n, ui(column)}));
        };
        name(r.program, texts::kProgramMapProgram);
        name(r.volume, texts::kProgramMapVolume);
        name(r.pan, texts::kProgramMapPan);
        name(r.reverb, texts::kProgramMapReverb);
        name(r.chorus, texts::kProgramMapChorus);
        name(r.included, texts::kProgramMapIncludedName);
        const int gridRow = i + 1;
        grid->addWidget(number, gridRow, kChannelColumn);
        grid->addWidget(r.program, gridRow, kProgramColumn);
        grid->addWidget(r.volume, gridRow, kVolumeColumn);
        grid->addWidget(r.pan, gridRow, kPanColumn);
        grid->addWidget(r.reverb, gridRow, kReverbColumn);
        grid->addWidget(r.chorus, gridRow, kChorusColumn);
        grid->addWidget(r.included, gridRow, kIncludedColumn, Qt::AlignCenter);
    }
    grid->setColumnStretch(kProgramColumn, 1);
    layout->addLayout(grid);

    auto* dataRow = new QHBoxLayout;
    auto* dataLabel = new QLabel(ui(texts::kAdditionalDataLabel), this);
    dataLabel->setObjectName("additionalDataLabel");
    additional_ = new QLineEdit(this);
    additional_->setObjectName("additionalData");
    dataLabel->setBuddy(additional_);
    additional_->setMaxLength(static_cast<int>(kAdditionalDataMaxChars));
    dataRow->addWidget(dataLabel);
    dataRow->addWidget(additional_, 1);
    layout->addLayout(dataRow);
    auto* note = new QLabel(ui(texts::kAdditionalDataNote), this);
    note->setObjectName("additionalDataNote");
    note->setWordWrap(true);
    layout->addWidget(note);

    addOkCancelButtons(this, layout);

    fillFromModel(instruments);

    // From here on every edit counts; filling the boxes did not.
    const auto edited = [this] { model_.noteEdited(); };
    for (const Row& r : rows_) {
        connect(r.program, &QComboBox::activated, this, edited);
        for (ClampedSpinBox* box : {r.volume, r.pan, r.reverb, r.chorus}) {
            connect(box, &QSpinBox::valueChanged, this, edited);
            connect(box, &QSpinBox::textChanged, this, edited);
        }
        connect(r.included, &QCheckBox::clicked, this, edited);
    }
    connect(additional_, &QLineEdit::textEdited, this, edited);
}

void ProgramMapDialog::fillFromModel(const NameList& instruments) {
    const ProgramMapForm& form = model_.form();
    for (int i = 0; i < kChannelCount; ++i) {
        Row& r = rows_[static_cast<std::size_t>(i)];
        const ProgramMapFormRow& row = form.rows[static_cast<std::size_t>(i)];
        for (const std::string& choice : programChoices(i, instruments)) {
            r.program->addItem(fromUtf8(choice));
        }
        r.program->setCurrentIndex(row.program.value_or(-1));
        r.volume->setValue(row.volume);
        r.pan->setValue(row.pan);
        r.reverb->setValue(row.reverb);
        r.chorus->setValue(row.chorus);
        r.included->setChecked(row.included);
    }
    additional_->setText(fromUtf8(form.additionalData));
}

void ProgramMapDialog::accept() {
    ProgramMapForm form = model_.form();
    for (int i = 0; i < kChannelCount; ++i) {
        Row& r = rows_[static_cast<std::size_t>(i)];
        ProgramMapFormRow& row = form.rows[static_cast<std::size_t>(i)];
        if (r.program->currentIndex() >= 0) {
            row.program = r.program->currentIndex();
        }
        row.volume = r.volume->takeValue();
        row.pan = r.pan->takeValue();
        row.reverb = r.reverb->takeValue();
        row.chorus = r.chorus->takeValue();
        row.included = r.included->isChecked();
    }
    form.additionalData = toUtf8(additional_->text());
    model_.takeForm(std::move(form));
    if (model_.accept(doc_, prompter_)) {
        QDialog::accept();
    }
}

} // namespace trimbelo::gui
