#include "mainwindow/CompareWindow.h"

#include "common/Texts.h"
#include "shared/UiText.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace trimbelo::gui {

CompareWindow::CompareWindow(const std::string& fileName, const std::string& report,
                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("compareWindow"));
    setWindowTitle(fillText(texts::kCompareCaption, {fromUtf8(fileName)}));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("compareReport"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setPlainText(report.empty() ? ui(texts::kDiffEqual) : fromUtf8(report));
    text_->setAccessibleName(windowTitle());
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
