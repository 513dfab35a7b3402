/*
 * Checks the settings store built on QSettings against real files. Before the first test a global
 * environment points the configuration folder at a temporary one, so the user's own settings stay
 * untouched. The tests share that folder for the whole run, and therefore write the values they
 * expect to read back.
 */
#include "SettingsQt.h"
#include "settings/DeviceSettings.h"
#include "settings/RecentFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace trimbelo {
namespace {

// QSettings settles its folders on first use, so the redirection must come before any
// store is made: a global environment does that once for the whole program.
class ConfigHomeEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ::setenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit().constData(), 1);
    }
    QTemporaryDir dir;
};

// Runs during static initialisation, before the tests start. GoogleTest owns the object and
// deletes it, so this pointer only serves to look up the folder.
ConfigHomeEnvironment* const configHome = static_cast<ConfigHomeEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new ConfigHomeEnvironment));

TEST(QtSettingsStore, LivesInTheUsersConfigFolderUnderDravelleBlent) {
    QtSettingsStore store;
    store.writeNumber("InDevice", 1);
    EXPECT_EQ(QDir::cleanPath(store.fileName()),
              QDir::cleanPath(configHome->dir.path() + "/Dravelle/Blent.conf"));
    // The store is still open here, so the write must already have created the file.
    EXPECT_TRUE(QFile::exists(store.fileName()));
}

TEST(QtSettingsStore, ValuesSurviveIntoAnotherStoreWithTheirKinds) {
    // Holds a non-ASCII letter, a comma, brackets and other characters that mean something in an
    // INI file, all of which must come back unchanged.
    const std::string path = "/home/ü/Configs, old/[1] a=b;c #2.VRZ";
    {
        QtSettingsStore store;
        store.writeString("MRU1", path);
        store.writeNumber("AuditionDevice", 1224);
        // The largest 32-bit value does not fit a signed int, so it would show a conversion that
        // loses the upper half of the range.
        store.writeNumber("OutDevice", 0xFFFFFFFFu);
    }
    QtSettingsStore again;
    EXPECT_EQ(again.readString("MRU1"), path);
    EXPECT_EQ(again.readNumber("AuditionDevice"), 1224u);
    EXPECT_EQ(again.readNumber("OutDevice"), 0xFFFFFFFFu);
    EXPECT_FALSE(again.readNumber("MRU1").has_value()); // a path is not a number
    EXPECT_FALSE(again.readString("NoSuchValue").has_value());
    EXPECT_FALSE(again.readNumber("NoSuchValue").has_value());
}

TEST(QtSettingsStore, ProgramsKeepTheirOwnKeys) {
    QtSettingsStore blent;
    QtSettingsStore conduo(QStringLiteral("Dravelle"), QStringLiteral("Conduo"));
    blent.writeNumber("OutDevice", 4);
    conduo.writeNumber("OutDevice", 9);
    // Read through a new store after both writes: the 9 saved for the other program must not have
    // replaced the 4.
    EXPECT_EQ(QtSettingsStore{}.readNumber("OutDevice"), 4u);
    EXPECT_NE(blent.fileName(), conduo.fileName());
}

TEST(QtSettingsStore, CarriesTheRecentFilesAndDevicesAcrossRuns) {
    {
        QtSettingsStore store;
        // May load a path left by an earlier test. Each update puts its file at the front, so the
        // first two places are known all the same.
        RecentFiles files = loadRecentFiles(store);
        updateRecentFiles(files, "/tmp/first.VRZ", store);
        updateRecentFiles(files, "/tmp/second.VRZ", store);
        DeviceSettings devices;
        devices.outDevice = 2;
        devices.outDeviceName = "Virtual Trimbelo";
        devices.save(store);
    }
    QtSettingsStore store;
    EXPECT_EQ(loadRecentFiles(store).entries[0], "/tmp/second.VRZ");
    EXPECT_EQ(loadRecentFiles(store).entries[1], "/tmp/first.VRZ");
    const DeviceSettings devices = DeviceSettings::load(store);
    EXPECT_EQ(devices.outDevice, 2u);
    EXPECT_EQ(devices.outDeviceName, "Virtual Trimbelo");
    EXPECT_EQ(devices.auditionDevice, 1224u);
}

} // namespace
} // namespace trimbelo
