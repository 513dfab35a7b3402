#include "shared/QtFileChooser.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using trimbelo::gui::QtFileChooser;

namespace {
// Acts on the file dialog once it is up (and closes it, whatever act does).
void onDialog(std::function<void(QFileDialog&)> act) {
    // Polls every 10 ms, since the dialog does not exist yet when onDialog returns; ticks without
    // an active file dialog do nothing.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        // Deletion is deferred because the timer's own slot is still running.
        timer->deleteLater();
        act(*dialog);
        // A failed QCOMPARE returns from act alone, so the dialog may still be open here and would
        // block the test.
        if (dialog->isVisible()) {
            dialog->reject();
        }
    });
    timer->start(10);
}
} // namespace

class QtFileChooserTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openDialog();
    void saveDialogProposesTheName();
};

void QtFileChooserTest::openDialog() {
    QTemporaryDir dir;
    const QString path = dir.filePath("evening.VRZ");
    QFile(path).open(QIODevice::WriteOnly);
    QtFileChooser chooser(nullptr);
    onDialog([&](QFileDialog& d) {
        QCOMPARE(d.windowTitle(), QString("Open Configuration..."));
        QCOMPARE(d.nameFilters(), QStringList({"Configuration Files (*.VRZ)", "*.* (*)"}));
        QCOMPARE(d.selectedNameFilter(), QString("Configuration Files (*.VRZ)"));
        QCOMPARE(d.defaultSuffix(), QString("VRZ"));
        QCOMPARE(d.fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(d.acceptMode(), QFileDialog::AcceptOpen);
        // The dialog lists the folder on a thread of its own, and a listing that ends after
        // the selection can clear it (seen on a loaded machine): select again until the
        // file stays selected, as a user would who saw it cleared, then Open.
        const auto selected = [&] {
            d.selectFile(path);
            return d.selectedFiles() == QStringList{path};
        };
        QTRY_VERIFY_WITH_TIMEOUT(selected(), 20000);
        static_cast<QDialog&>(d).accept(); // as the dialog's own Open or Save
    });
    QCOMPARE(QString::fromStdString(chooser.chooseFileToOpen().value_or("")), path);

    onDialog([](QFileDialog& d) { d.reject(); });
    QVERIFY(!chooser.chooseFileToOpen().has_value());
}

void QtFileChooserTest::saveDialogProposesTheName() {
    QTemporaryDir dir;
    QtFileChooser chooser(nullptr);
    const QString proposed = dir.filePath("From Memory Card");
    QString shown;
    onDialog([&](QFileDialog& d) {
        QCOMPARE(d.acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(d.defaultSuffix(), QString("VRZ"));
        QVERIFY(!d.testOption(QFileDialog::DontConfirmOverwrite));
        shown = d.selectedFiles().value(0);
        static_cast<QDialog&>(d).accept(); // as the dialog's own Open or Save
    });
    const auto chosen = chooser.chooseFileToSave(proposed.toStdString());
    // The proposed name, with the default suffix added to a name without one.
    QCOMPARE(shown, proposed + ".VRZ");
    QCOMPARE(QString::fromStdString(chosen.value_or("")), proposed + ".VRZ");
}

QTEST_MAIN(QtFileChooserTest)
#include "QtFileChooserTest.moc"
