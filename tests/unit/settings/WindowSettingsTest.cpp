/*
 * Checks the window size kept in the settings store, and the choice between a message box and a
 * status line when MIDI is missing. That choice depends on what the same store already holds: a
 * note that the user was told, or the saved device names.
 */
#include "settings/WindowSettings.h"
#include "settings/DeviceSettings.h"
#include "settings/MemorySettingsStore.h"

#include <gtest/gtest.h>

using namespace trimbelo;

TEST(WindowSettings, SizeIsStoredAndRead) {
    MemorySettingsStore store;
    EXPECT_FALSE(WindowSettings::load(store).stored());
    WindowSettings s;
    s.width = 1280;
    s.height = 900;
    s.maximised = true;
    s.save(store);
    const WindowSettings read = WindowSettings::load(store);
    EXPECT_EQ(read.width, 1280);
    EXPECT_EQ(read.height, 900);
    EXPECT_TRUE(read.maximised);
}

TEST(WindowSettings, ASizeNoScreenHasIsTakenAsNone) {
    MemorySettingsStore store;
    // One impossible dimension is enough to reject the whole size, even though the height of 600
    // is plausible.
    store.writeNumber("WindowWidth", 0xFFFFFFFF);
    store.writeNumber("WindowHeight", 600);
    EXPECT_FALSE(WindowSettings::load(store).stored());
}

TEST(WindowSettings, MissingMidiIsToldInABoxOnceThenInTheStatusBar) {
    MemorySettingsStore store;
    EXPECT_EQ(noMidiNotice(store), NoMidiNotice::MessageBox);
    // The note goes into the store, so the second query on it gets the status line.
    noteNoMidiTold(store);
    EXPECT_EQ(noMidiNotice(store), NoMidiNotice::StatusLine);
}

TEST(WindowSettings, TheChosenVirtualBoxNeedsNoMessageBox) {
    MemorySettingsStore store;
    DeviceSettings devices;
    devices.inDeviceName = "Virtual Trimbelo";
    devices.outDeviceName = "Virtual Trimbelo";
    devices.save(store);
    EXPECT_EQ(noMidiNotice(store), NoMidiNotice::StatusLine);
    // Only one direction on the virtual box is no choice of it.
    devices.outDeviceName = "Out A";
    devices.save(store);
    EXPECT_EQ(noMidiNotice(store), NoMidiNotice::MessageBox);
}
