#include "mainwindow/CompareWindow.h"

#include "common/Texts.h"
#include "help/HelpTopics.h"
#include "shared/HelpTopic.h"
#include "shared/UiText.h"
#include "widgets/ReportView.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace trimbelo::gui {

CompareWindow::CompareWindow(const std::string& fileName, const std::string& report,
                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("compareWindow"));
    setWindowTitle(fillText(texts::kCompareCaption, {fromUtf8(fileName)}));
    setHelpTopic(this, QString::fromLatin1(help::kCompare));
    text_ = new ReportView(windowTitle(), this);
    text_->setObjectName(QStringLiteral("compareReport"));
    text_->setPlainText(report.empty() ? ui(texts::kDiffEqual) : fromUtf8(report));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("compareButtons"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    resize(720, 520);
}

QString CompareWindow::reportText() const {
    return text_->toPlainText();
}

} // namespace trimbelo::gui
