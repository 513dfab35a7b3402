// The player in the module on a JavaScript clock and sink, driven as PerformanceEngineTest
// drives the engine: each socket's own time-out on the page's clock, every buffer at the
// time it stands for, a time-out found late still stamped with its own time.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ALL_NOTES_OFF, core, storeRecords } from './module.mjs';

// A one-note chord record on channel 1 triggered between 64 and 127, as RecordBuilders
// makes it.
const noteRecord = (code, timeout, note) =>
  [code, 13, timeout, 64, 127, 64, 127, 3, 0x90, note, 100, 3, 0x80, note, 100];

function withPlayer(records, body) {
  const doc = new core.Document();
  storeRecords(doc, records);
  const clock = { now: 0 };
  const seen = [];
  const player = new core.Player(doc, () => clock.now,
    (bytes, time) => seen.push({ time, bytes: [...bytes] }));
  try {
    body({ player, clock, seen, at: (t, socket, level) => {
      clock.now = t;
      player.setLevel(socket, level);
    }, pollAt: (t) => {
      clock.now = t;
      player.poll();
    } });
  } finally {
    player.delete();
    doc.delete();
  }
}

test('start sends the set-up; stop sends it again', () => {
  withPlayer({}, ({ player, seen }) => {
    assert.deepEqual(player.start(), { ok: true, messages: [] });
    assert.deepEqual(seen, [{ time: 0, bytes: ALL_NOTES_OFF }]);
    player.stop();
    assert.deepEqual(seen[1], { time: 0, bytes: ALL_NOTES_OFF });
  });
});

test('the time-out of one socket leaves the other sounding', () => {
  withPlayer({ 0: noteRecord(0x20, 10, 60), 1: noteRecord(0x21, 0x80, 72) },
    ({ player, seen, at, pollAt }) => {
      player.start();
      seen.length = 0;
      at(0, 0, 127);
      at(500, 1, 127);
      assert.equal(player.state().nextDeadline, 1000);
      pollAt(999);
      assert.equal(seen.length, 2);
      pollAt(1200);
      assert.deepEqual(seen[2], { time: 1000, bytes: [0x80, 60, 100] });
      const state = player.state();
      assert.deepEqual([state.lit[0], state.lit[1]], [false, true]);
      assert.deepEqual([state.levels[0], state.levels[1]], [127, 127]);
      assert.equal(state.nextDeadline, null);
      // Leaving the window after the time-out sends the note-offs once more, as the box does.
      at(1300, 0, 0);
      at(1400, 1, 0);
      assert.deepEqual(seen.slice(3), [{ time: 1300, bytes: [0x80, 60, 100] },
        { time: 1400, bytes: [0x80, 72, 100] }]);
    });
});

test('a time-out due before a level change goes out first, at its own time', () => {
  withPlayer({ 0: noteRecord(0x20, 5, 60), 1: noteRecord(0x21, 0x80, 72) },
    ({ player, seen, at }) => {
      player.start();
      seen.length = 0;
      at(0, 0, 127);
      at(800, 1, 127); // no poll in between
      assert.deepEqual(seen, [{ time: 0, bytes: [0x90, 60, 100] },
        { time: 500, bytes: [0x80, 60, 100] }, { time: 800, bytes: [0x90, 72, 100] }]);
      player.allNotesOff();
      assert.deepEqual(seen[3], { time: 800, bytes: ALL_NOTES_OFF });
      assert.equal(player.state().lit[1], false);
    });
});
