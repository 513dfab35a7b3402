#include "dialogs/DescriptionDialog.h"
#include "GuiFixture.h"
#include "RecordingPrompter.h"
#include "common/Texts.h"
#include "dialogs/DescriptionPrint.h"
#include "mainwindow/Commands.h"
#include "print/DescriptionPrinter.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace trimbelo;
using namespace trimbelo::gui;

namespace {

struct Description {
    ConfigurationDocument doc;
    testing::RecordingPrompter prompter;

    Description() { newConfiguration(doc); }

    // Runs one whole dialog, from opening to OK. A new dialog is made on each call, but the
    // document and the recorded messages stay, so a second call starts from what the first one
    // left.
    template <typename Edit> void ok(Edit edit) {
        DescriptionDialog d(doc, prompter, nullptr);
        d.show();
        edit(d);
        QTest::mouseClick(d.findChild<QPushButton*>("okButton"), Qt::LeftButton);
    }
};

// Typed as a user would, so that the box counts as edited.
void typeInto(QLineEdit* box, const QString& text) {
    // With the old text selected the first key replaces it; otherwise the keys would be added to
    // it.
    box->selectAll();
    QTest::keyClicks(box, text);
}

std::string truncated(std::string_view what) {
    return std::string(what) + "\n" + std::string(texts::kStringTruncated);
}

} // namespace

class DescriptionDialogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnTheDocument();
    void titleAtItsLimitIsTakenWhole();
    void truncationMessagesComeInOrder();
    void okWithoutEditsLeavesModified();
    void cancelChangesNothing();
    void charactersOutsideEightBitTextAreReplaced();
    void printoutHoldsHeadingsAndSocketLines();
    // Before any print loads the module: a loaded module is kept for the run.
    void printingWithoutItsModuleFailsAndSaysWhy();
    void printDialogOffersOneCopyAndMayBeCancelled();
};

void DescriptionDialogTest::opensOnTheDocument() {
    Description p;
    p.doc.socketDescriptions[12].assign("Caf\xE9 chord"); // 8-bit text
    DescriptionDialog d(p.doc, p.prompter, nullptr);
    QCOMPARE(d.windowTitle(), QString("Edit Configuration Description"));
    QCOMPARE(d.titleBox()->text(), QString("Default Configuration."));
    QCOMPARE(d.socketBox(0)->text(), QString("No configuration set."));
    QCOMPARE(d.socketBox(12)->text(), QString::fromUtf8("Café chord"));
    QCOMPARE(d.findChild<QWidget*>("socketLabel9")->property("text").toString(), QString("1 : "));
    QVERIFY(!d.changed());
}

void DescriptionDialogTest::titleAtItsLimitIsTakenWhole() {
    Description p;
    p.ok([](DescriptionDialog& d) { typeInto(d.titleBox(), QString(49, 'T')); });
    QCOMPARE(p.doc.title.str(), std::string(49, 'T'));
    QVERIFY(p.prompter.messages.empty());
    QCOMPARE(p.doc.modified, 1u);

    // One character over the limit of 49: the text is cut to 49 and one message comes. The other
    // letter shows that the title was really written again.
    p.ok([](DescriptionDialog& d) { typeInto(d.titleBox(), QString(50, 'U')); });
    QCOMPARE(p.doc.title.str(), std::string(49, 'U'));
    QCOMPARE(p.prompter.texts(),
             std::vector<std::string>{truncated(texts::kTooManyTitleCharacters)});
    QCOMPARE(p.prompter.messages[0].icon, MessageIcon::Information);
    QCOMPARE(p.prompter.messages[0].caption, std::string("Trimbelo Configuration Builder"));
}

void DescriptionDialogTest::truncationMessagesComeInOrder() {
    Description p;
    p.ok([](DescriptionDialog& d) {
        // Set in another order than the boxes, to show the order is theirs.
        typeInto(d.socketBox(14), QString(120, 'b'));
        typeInto(d.socketBox(2), QString(120, 'a'));
        typeInto(d.descriptionBox(), QString(100, 'd'));
        typeInto(d.titleBox(), QString(60, 't'));
        // Exactly at the limit of 99, so it is taken whole without a message. That is why five
        // filled boxes give four messages.
        typeInto(d.socketBox(5), QString(99, 'c'));
    });
    QCOMPARE(p.prompter.texts(), (std::vector<std::string>{
                                     truncated(texts::kTooManyTitleCharacters),
                                     truncated(texts::kTooManyDescriptionCharacters),
                                     truncated(texts::kTooManySocketCharacters),
                                     truncated(texts::kTooManySocketCharacters),
                                 }));
    QCOMPARE(p.doc.title.str(), std::string(49, 't'));
    QCOMPARE(p.doc.description.str(), std::string(99, 'd'));
    QCOMPARE(p.doc.socketDescriptions[2].str(), std::string(99, 'a'));
    QCOMPARE(p.doc.socketDescriptions[5].str(), std::string(99, 'c'));
    QCOMPARE(p.doc.socketDescriptions[14].str(), std::string(99, 'b'));
}

void DescriptionDialogTest::okWithoutEditsLeavesModified() {
    Description p;
    p.ok([](DescriptionDialog&) {});
    QCOMPARE(p.doc.modified, 0u);
    // OK without edits must not clear the count either, so it is tried with a document that is
    // already modified.
    p.doc.modified = 1;
    p.ok([](DescriptionDialog&) {});
    QCOMPARE(p.doc.modified, 1u);
    QVERIFY(p.prompter.messages.empty());
}

void DescriptionDialogTest::cancelChangesNothing() {
    Description p;
    DescriptionDialog d(p.doc, p.prompter, nullptr);
    d.show();
    // Longer than the title may be, so a dialog that checked its texts on closing would show up
    // through a message.
    typeInto(d.titleBox(), QString(80, 'x'));
    d.close();
    QCOMPARE(p.doc.title.str(), std::string("Default Configuration."));
    QCOMPARE(p.doc.modified, 0u);
    QVERIFY(p.prompter.messages.empty());
}

void DescriptionDialogTest::charactersOutsideEightBitTextAreReplaced() {
    Description p;
    p.ok([](DescriptionDialog& d) {
        // The note sign has no 8-bit character and becomes a question mark, and the line break
        // below becomes a space. The accented letter fits and is kept as the single byte E9.
        d.titleBox()->setText(QString::fromUtf8("Piano \u266B"));
        d.socketBox(0)->setText(QString::fromUtf8("two\nlines"));
        d.socketBox(1)->setText(QString::fromUtf8("Caf\u00E9"));
        // QLineEdit does not report setText as an edit by the user, so one box is typed into. The
        // expected values show that the boxes filled by setText are written as well.
        typeInto(d.descriptionBox(), "edited");
    });
    QCOMPARE(p.doc.title.str(), std::string("Piano ?"));
    QCOMPARE(p.doc.socketDescriptions[0].str(), std::string("two lines"));
    QCOMPARE(p.doc.socketDescriptions[1].str(), std::string("Caf\xE9"));
    // Two texts were altered, yet the user is told once.
    QCOMPARE(p.prompter.texts(), std::vector<std::string>{std::string(texts::kTextsReplaced)});
}

void DescriptionDialogTest::printoutHoldsHeadingsAndSocketLines() {
    Description p;
    p.doc.socketDescriptions[3].assign("Chord - Ch1 : C2, C3, E3, G3, C4");
    p.doc.socketDescriptions[15].assign("Caf\xE9");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath("description.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QCOMPARE(printDescription(p.doc, printer), Result::Success);

    QProcess text;
    // The layout option keeps the columns of the page, and the final dash sends the text to
    // standard output.
    text.start("pdftotext", {"-layout", pdf, "-"});
    QVERIFY2(text.waitForFinished(20000), "pdftotext (poppler-utils) is needed");
    QCOMPARE(text.exitCode(), 0);
    const QStringList lines =
        QString::fromUtf8(text.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QStringList trimmed;
    for (const QString& l : lines) {
        // Runs of spaces between the columns shrink to one, so a row can be compared as number,
        // space, text.
        trimmed << l.simplified();
    }
    // Gives -1 for a line that is not found. As the title must be at 0 or later and the others
    // must rise from there, the check below also catches a missing heading.
    const auto at = [&](const QString& line) { return trimmed.indexOf(line); };
    const int title = at("Configuration Title :");
    const int description = at("Configuration Description :");
    const int switched = at("Switched Socket :");
    const int proportional = at("Proportional Socket :");
    QVERIFY2(title >= 0 && description > title && switched > description && proportional > switched,
             qPrintable(trimmed.join('|')));
    QCOMPARE(trimmed.at(title + 1), QString("Default Configuration."));
    QCOMPARE(trimmed.at(description + 1), QString("Default Configuration."));
    // Blank lines were dropped in the split, so the rows follow their heading directly. Socket
    // index 3 is row 4 of the first block, and index 15 is row 8 of the second, as 15 - 8 = 7.
    for (int i = 0; i < 8; ++i) {
        const QString n = QString::number(i + 1);
        const QString sw = i == 3 ? "Chord - Ch1 : C2, C3, E3, G3, C4" : "No configuration set.";
        const QString pr = i == 7 ? QString::fromUtf8("Café") : "No configuration set.";
        QCOMPARE(trimmed.at(switched + 1 + i), n + " " + sw);
        QCOMPARE(trimmed.at(proportional + 1 + i), n + " " + pr);
    }
    // The numbers and the texts stand in their columns: the texts further right.
    const QString line =
        lines.at(lines.indexOf(QRegularExpression("^\\s*1\\s+No configuration.*")));
    QVERIFY(line.indexOf('1') < line.indexOf('N'));
}

void DescriptionDialogTest::printingWithoutItsModuleFailsAndSaysWhy() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::filesystem::path folder = dir.path().toStdString();
    const std::filesystem::path text = folder / "not-a-module.so";
    QFile notModule(QString::fromStdString(text.string()));
    QVERIFY(notModule.open(QIODevice::WriteOnly));
    notModule.write("text, no module\n");
    notModule.close();
    const std::filesystem::path cases[] = {folder / "missing.so", text};
    Description p;
    for (const std::filesystem::path& module : cases) {
        int shown = 0;
        std::string why;
        const auto count = [&shown](QDialog&) { return ++shown, int(QDialog::Rejected); };
        QCOMPARE(printThroughModule(p.doc, nullptr, count, why, module), Result::Failed);
        QCOMPARE(shown, 0);
        QVERIFY2(why.find(module.string()) != std::string::npos, why.c_str());
    }
    // Print in the main window tells the user why nothing happens.
    testing::GuiFixture f;
    f.printModule = cases[0];
    f.start();
    f.window->runCommand(command::kPrintDescription);
    const auto told = f.prompter.texts();
    QCOMPARE(told.size(), std::size_t{1});
    QVERIFY2(told.front().starts_with("Printing is not available: ") &&
                 told.front().find("missing.so") != std::string::npos,
             told.front().c_str());
}

void DescriptionDialogTest::printDialogOffersOneCopyAndMayBeCancelled() {
    Description p;
    QTemporaryDir dir;
    const QString pdf = dir.filePath("chosen.pdf");
    int shown = 0;
    const auto hand = [&](bool print) {
        return [&, print](QDialog& d) -> int {
            ++shown;
            auto& dialog = dynamic_cast<QPrintDialog&>(d);
            const bool plain = !dialog.testOption(QAbstractPrintDialog::PrintPageRange) &&
                               !dialog.testOption(QAbstractPrintDialog::PrintSelection) &&
                               dialog.printer()->copyCount() == 1;
            if (!plain || !print) {
                return QDialog::Rejected;
            }
            // What choosing "Print to File (PDF)" does.
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(pdf);
            return QDialog::Accepted;
        };
    };
    // Through the module, as the main window prints.
    std::string why;
    QCOMPARE(printThroughModule(p.doc, nullptr, hand(false), why, BLENT_PRINT_MODULE),
             Result::Success);
    QCOMPARE(shown, 1);
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(printThroughModule(p.doc, nullptr, hand(true), why, BLENT_PRINT_MODULE),
             Result::Success);
    QVERIFY(QFileInfo(pdf).size() > 0);
    QVERIFY(why.empty());
}

QTEST_MAIN(DescriptionDialogTest)
#include "DescriptionDialogTest.moc"
