#include "shared/SingleInstance.h"

#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

// Two real copies of Blent: the second shows the message and ends, the first runs on.
class SingleInstanceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondStartIsRefused();
    void lockOfACrashedCopyIsTakenOver();
    void aLockHeldHereRefusesAndNoLockPossibleStarts();
};

void SingleInstanceTest::secondStartIsRefused() {
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    env.insert("XDG_DATA_HOME", dir.filePath("data"));
    env.insert("BLENT_MESSAGES", "stderr");
    QDir().mkpath(dir.filePath("runtime"));
    // Qt takes a runtime folder only when it is the user's alone.
    QFile::setPermissions(dir.filePath("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(BLENT_PROGRAM, {});
    QVERIFY(first.waitForStarted());
    const QString lock = dir.filePath("runtime/Trimbelo Configuration Builder.lock");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock), 10000);

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(BLENT_PROGRAM, {});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(second.readAllStandardError().contains(
        "Can't start another instance of the \nTrimbelo Configuration Builder."));

    // The first copy is untouched: still running, still holding its lock.
    QVERIFY(!first.waitForFinished(500));
    QCOMPARE(first.state(), QProcess::Running);
    QVERIFY(QFile::exists(lock));
    first.kill();
    first.waitForFinished(5000);
}

void SingleInstanceTest::lockOfACrashedCopyIsTakenOver() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Trimbelo Configuration Builder.lock");
    {
        // What QLockFile leaves behind: process id, program name, host name.
        QFile stale(path);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write(QByteArray::number(std::numeric_limits<int>::max() - 7) + "\nblent\n" +
                    QSysInfo::machineHostName().toUtf8() + "\n");
    }
    trimbelo::gui::SingleInstance instance("Trimbelo Configuration Builder", dir.path());
    QVERIFY(instance.acquire());
    trimbelo::gui::SingleInstance second("Trimbelo Configuration Builder", dir.path());
    QVERIFY(!second.acquire());
}

QTEST_GUILESS_MAIN(SingleInstanceTest)

void SingleInstanceTest::aLockHeldHereRefusesAndNoLockPossibleStarts() {
    QTemporaryDir dir;
    trimbelo::gui::SingleInstance first("Copy", dir.path());
    QVERIFY(first.acquire());
    trimbelo::gui::SingleInstance second("Copy", dir.path());
    QVERIFY(!second.acquire());

    // A lock folder that runs through a file can hold no lock, even for root.
    QFile file(dir.filePath("file"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    trimbelo::gui::SingleInstance nowhere("Copy", dir.filePath("file/sub"));
    QVERIFY(nowhere.acquire());
}

#include "SingleInstanceTest.moc"
