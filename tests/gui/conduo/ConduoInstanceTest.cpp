#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Two real copies of Conduo: the second shows the message and ends, the first runs on.
class ConduoInstanceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondStartIsRefused();
};

void ConduoInstanceTest::secondStartIsRefused() {
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    env.insert("CONDUO_MESSAGES", "stderr");
    // Off the JACK server that the MIDI tests share: no ports of ours appear there.
    env.insert("JACK_DEFAULT_SERVER", "conduo-instance-test-no-server");
    QDir().mkpath(dir.filePath("runtime"));
    // Qt takes a runtime folder only when it is the user's alone.
    QFile::setPermissions(dir.filePath("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(CONDUO_PROGRAM, {"/test"});
    QVERIFY(first.waitForStarted());
    const QString lock = dir.filePath("runtime/Conduo.lock");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock), 10000);

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(CONDUO_PROGRAM, {});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    const QByteArray err = second.readAllStandardError();
    QVERIFY2(err.contains("Can't start another instance of Conduo."), err.constData());
    QVERIFY2(err.contains("Conduo"), err.constData());

    QVERIFY(!first.waitForFinished(500));
    QCOMPARE(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished(5000);
}

QTEST_GUILESS_MAIN(ConduoInstanceTest)
#include "ConduoInstanceTest.moc"
