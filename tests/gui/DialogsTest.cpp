#include "FormatDialog.h"
#include "HelpWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>

using namespace trimbelo::gui;

static void initResources() {
    Q_INIT_RESOURCE(blent);
}

class DialogsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initResources(); }
    void formatDialogStartsAt4KbitWithCancelDefault();
    void formatDialogRemembersChoice();
    void helpPagesHaveTitlesAndKeywords();
    void helpKeywordSearchOpensItsPage();
    void helpLinksResolve();
};

void DialogsTest::formatDialogStartsAt4KbitWithCancelDefault() {
    FormatDialog d(nullptr);
    QCOMPARE(d.windowTitle(), QString("Choose Memory Card Format..."));
    QVERIFY(d.findChild<QRadioButton*>("format4Kbit")->isChecked());
    QCOMPARE(d.chosenSize(), 512u);
    QVERIFY(d.findChild<QPushButton*>("cancelButton")->isDefault());
    QCOMPARE(d.findChild<QLabel*>("formatText3")->text(),
             QString("Please choose the memory card size..."));
    // Enter presses the default button: Cancel.
    d.show();
    QTest::keyClick(&d, Qt::Key_Return);
    QCOMPARE(d.result(), int(QDialog::Rejected));
}

void DialogsTest::formatDialogRemembersChoice() {
    FormatDialog d(nullptr);
    d.show();
    QTest::mouseClick(d.findChild<QRadioButton*>("format64Kbit"), Qt::LeftButton);
    QCOMPARE(d.chosenSize(), 8192u);
    QTest::mouseClick(d.findChild<QRadioButton*>("format16Kbit"), Qt::LeftButton);
    QTest::mouseClick(d.findChild<QPushButton*>("okButton"), Qt::LeftButton);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.chosenSize(), 2048u);
}

void DialogsTest::helpPagesHaveTitlesAndKeywords() {
    const auto pages = loadHelpPages();
    QVERIFY(pages.size() >= 16);
    for (const auto& p : pages) {
        QVERIFY2(QFile::exists(":/help/" + p.file), qPrintable(p.file));
        QVERIFY2(!p.keywords.isEmpty(), qPrintable(p.file));
    }
}

void DialogsTest::helpKeywordSearchOpensItsPage() {
    HelpWindow w;
    QCOMPARE(w.currentPage(), QString("index.html"));
    w.showTopic("search");
    auto* search = w.findChild<QLineEdit*>("helpSearch");
    QTest::keyClicks(search, "could not");
    auto* keywords = w.findChild<QListWidget*>("helpKeywords");
    QVERIFY(keywords->count() >= 1);
    QVERIFY(keywords->item(0)->text().startsWith("could not", Qt::CaseInsensitive));
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(w.currentPage(), QString("card-messages.html"));
    QVERIFY(w.keywordsMatching("no such word").isEmpty());
}

void DialogsTest::helpLinksResolve() {
    // Every page's links lead to a page that exists.
    const QRegularExpression link(R"re(href="([^"#]+\.html))re");
    for (const auto& p : loadHelpPages()) {
        QFile f(":/help/" + p.file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            QVERIFY2(QFile::exists(":/help/" + target), qPrintable(p.file + " -> " + target));
        }
    }
}

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
