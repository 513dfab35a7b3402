#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The program's own start: the command line is read, a file given on it is opened once
// the window is set up, and anything else is reported and ignored.
class ProgramStartTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void commandLineIsReportedAndItsFileOpened();
};

void ProgramStartTest::commandLineIsReportedAndItsFileOpened() {
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("runtime"));
    QFile::setPermissions(dir.filePath("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    env.insert("XDG_DATA_HOME", dir.filePath("data"));
    env.insert("BLENT_MESSAGES", "stderr");
    env.insert("BLENT_QUIT_AFTER_SETUP", "1");

    QProcess blent;
    blent.setProcessEnvironment(env);
    blent.start(BLENT_PROGRAM, {"--frobnicate", dir.filePath("missing.VRZ")});
    QVERIFY(blent.waitForFinished(20000));
    QCOMPARE(blent.exitCode(), 0);
    const QByteArray err = blent.readAllStandardError();
    QVERIFY2(err.contains("Unknown command-line argument: --frobnicate"), err.constData());
    QVERIFY2(err.contains("Unable to find this file."), err.constData());
    // Reported after set-up, in that order, and then the timing line.
    QVERIFY(err.indexOf("Unknown command-line") < err.indexOf("Unable to find this file."));
    QVERIFY(err.contains("set-up finished after"));
}

QTEST_GUILESS_MAIN(ProgramStartTest)
#include "ProgramStartTest.moc"
