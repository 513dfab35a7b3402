#include "print/DescriptionPrinter.h"

#include "common/Format.h"
#include "common/Text8.h"
#include "common/Texts.h"
#include "document/ConfigurationDocument.h"
#include "shared/UiText.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace trimbelo::gui {

namespace {
constexpr int kSocketsPerGroup = 8;
constexpr int kHeadingX = 2;
constexpr int kNumberX = 5;
constexpr int kTextX = 10;
constexpr int kTitleHeadingY = 2;
constexpr int kDescriptionHeadingY = 5;
constexpr int kSwitchedHeadingY = 8;
constexpr int kProportionalHeadingY = 18;

// Positions in units of the normal font: cw its average character width, lh its height
// plus external leading; a text's top left corner goes at the position.
class Page {
public:
    Page(QPainter& painter, QPaintDevice& device) : painter_(painter) {
        normal_ = QGuiApplication::font();
        // Without shaping the page keeps plain letters (no "fi" ligature), so that its text
        // reads back and searches as printed; 8-bit texts need no shaping.
        normal_.setStyleHint(QFont::SansSerif,
                             QFont::StyleStrategy(QFont::PreferQuality | QFont::PreferNoShaping));
        normal_.setWeight(QFont::Normal);
        bold_ = normal_;
        bold_.setWeight(QFont::Bold);
        normal_ = QFont(normal_, &device);
        bold_ = QFont(bold_, &device);
        const QFontMetrics m(normal_, &device);
        cw_ = m.averageCharWidth();
        lh_ = m.height() + m.leading();
        device_ = &device;
    }

    void text(bool bold, int x, int y, const QString& text) {
        const QFont& f = bold ? bold_ : normal_;
        painter_.setFont(f);
        const QFontMetrics m(f, device_);
        painter_.drawText(QPoint(x * cw_, y * lh_ + m.ascent()), text);
    }

private:
    QPainter& painter_;
    QPaintDevice* device_ = nullptr;
    QFont normal_;
    QFont bold_;
    int cw_ = 0;
    int lh_ = 0;
};

QString documentText(const std::string& text8) {
    return fromUtf8(text8ToUtf8(text8));
}
} // namespace

Result printDescription(const ConfigurationDocument& doc, QPrinter& printer) {
    printer.setDocName(ui(texts::kPrintDocumentName));
    QPainter painter;
    if (!painter.begin(&printer)) {
        return Result::Failed;
    }
    Page page(painter, printer);
    page.text(true, kHeadingX, kTitleHeadingY, ui(texts::kPrintTitleHeading));
    page.text(false, kTextX, kTitleHeadingY + 1, documentText(doc.title.str()));
    page.text(true, kHeadingX, kDescriptionHeadingY, ui(texts::kPrintDescriptionHeading));
    page.text(false, kTextX, kDescriptionHeadingY + 1, documentText(doc.description.str()));
    const auto group = [&](std::string_view heading, int headingY, int first) {
        page.text(true, kHeadingX, headingY, ui(heading));
        for (int i = 0; i < kSocketsPerGroup; ++i) {
            const int y = headingY + 1 + i;
            page.text(false, kNumberX, y, fromUtf8(formatText(texts::kPrintSocketNumber, i + 1)));
            page.text(
                false, kTextX, y,
                documentText(doc.socketDescriptions[static_cast<std::size_t>(first + i)].str()));
        }
    };
    group(texts::kPrintSwitchedHeading, kSwitchedHeadingY, 0);
    group(texts::kPrintProportionalHeading, kProportionalHeadingY, kSocketsPerGroup);
    painter.end();
    return Result::Success;
}

Result printConfigurationDescription(const ConfigurationDocument& doc, QWidget* parent,
                                     const std::function<int(QDialog&)>& runDialog) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setCopyCount(1);
    printer.setDocName(ui(texts::kPrintDocumentName));
    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    const int answer = runDialog ? runDialog(dialog) : dialog.exec();
    if (answer != QDialog::Accepted) {
        return Result::Success;
    }
    return printDescription(doc, printer);
}

} // namespace trimbelo::gui
