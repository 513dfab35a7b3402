// "Program Mapping" in the module, driven as its desktop test drives the dialog
// (tests/gui/ProgramMapDialogTest): rows held in their ranges, the additional data's
// written form, the block's limit, OK as one undo step, Cancel leaving the table alone.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { core, texts, ALL_NOTES_OFF } from './module.mjs';

function withMap(body) {
  const doc = new core.Document();
  const map = new core.ProgramMap(doc);
  try {
    body(doc, map);
  } finally {
    map.delete();
    doc.delete();
  }
}

const json = (doc) => JSON.parse(doc.toJson());

function edit(map, name, ...args) {
  const reply = map.command(name, args);
  assert.equal(reply.ok, true, `${name} ${args}`);
  return reply.state;
}

test('opens on the table; OK takes the rows held in their ranges as one step', () => {
  withMap((doc, map) => {
    const opened = map.state();
    assert.equal(opened.rows.length, 16);
    assert.deepEqual(opened.rows[0], { program: 0, volume: 100, pan: 0, reverb: 0, chorus: 0,
      included: false });
    assert.equal(opened.changed, false);
    assert.equal(opened.additionalData, '');
    assert.equal(map.choices(2).length, 128);
    assert.match(map.choices(2)[5], /^6 \S/, 'numbered from 1');
    assert.deepEqual(map.choices(9), [texts.kProgramMapDrums]);

    edit(map, 'setVolume', 0, 200);
    edit(map, 'setPan', 1, -70);
    edit(map, 'setPan', 2, 70);
    edit(map, 'setReverb', 3, 300);
    edit(map, 'selectProgram', 4, 12);
    edit(map, 'setIncluded', 4, true);
    const state = edit(map, 'setIncluded', 9, true);
    assert.deepEqual([state.rows[0].volume, state.rows[1].pan, state.rows[2].pan,
      state.rows[3].reverb], [127, -64, 63, 127]);
    assert.equal(state.changed, true);
    for (const [name, args] of [['selectProgram', [9, 1]], ['setVolume', [16, 1]],
      ['setVolume', [0, '5']], ['setIncluded', [0, 1]], ['setAdditionalData', [5]],
      ['noSuch', []]]) {
      assert.equal(map.command(name, args).ok, false, `${name} ${args}`);
    }

    const ok = map.ok();
    assert.equal(ok.ok, true);
    assert.deepEqual(ok.messages, []);
    const rows = json(doc).programMap;
    assert.deepEqual([rows[0].volume, rows[1].pan, rows[2].pan, rows[3].reverb, rows[4].program],
      [127, 0, 127, 127, 12]);
    assert.deepEqual([rows[4].used, rows[9].used], [true, true]);
    assert.equal(ok.history.undoText, texts.kChangeProgramMap);
    assert.equal(ok.history.modified, true);
    // The set-up the audition output hears: All Notes Off, then channels 5 and 10.
    assert.deepEqual([...ok.midi.subarray(0, 48)], ALL_NOTES_OFF);
    assert.deepEqual([...ok.midi.subarray(48, 50)], [0xC4, 12]);
    assert.equal(ok.midi.length, 48 + 22);
    assert.equal(map.command('setVolume', [0, 1]).ok, false, 'ended');
    assert.equal(map.ok().ok, false);

    const undone = doc.undo();
    assert.equal(undone.ok, true);
    assert.equal(json(doc).programMap[0].volume, 100);
    assert.deepEqual([...undone.midi], ALL_NOTES_OFF);
  });
});

test('additional data: the written form, an emptied box, OK without edits', () => {
  withMap((doc, map) => {
    edit(map, 'setAdditionalData', 'F0 7E 7F 09 01 F7 ');
    assert.equal(map.ok().ok, true);
    assert.equal(json(doc).additionalData, 'f07e7f0901f7');
  });
  withMap((doc, map) => {
    assert.equal(map.ok().ok, true);
    assert.equal(doc.history().steps, 0, 'nothing edited, no step');
    assert.equal(doc.history().modified, false);
  });
  for (const text of ['F0 7G F7 ', 'F0 7 F7 ', 'F07EF7', 'F0  7E F7 ', '7E 01 F7 ', 'F0 7E 01 ',
    'F0 90 F7 ', 'F0 01 F7 02 ']) {
    withMap((doc, map) => {
      const before = doc.toBytes();
      edit(map, 'setVolume', 0, 50);
      edit(map, 'setAdditionalData', text);
      const refused = map.ok();
      assert.equal(refused.ok, false, text);
      assert.deepEqual(refused.messages, [{ text: texts.kAdditionalDataForm,
        caption: texts.kAppTitle, icon: 'error' }]);
      assert.equal(refused.state.open, true, 'the dialog stays open');
      assert.deepEqual(doc.toBytes(), before, 'nothing was taken, not even the other edits');
      assert.equal(doc.history().steps, 0);
    });
  }
});

test('content too large for the block is refused; Cancel leaves the table', () => {
  const sysEx = (n) => `F0 ${'01 '.repeat(n - 2)}F7 `;
  for (const size of [31, 30]) {
    withMap((doc, map) => {
      for (let c = 0; c < 16; ++c) {
        edit(map, 'setIncluded', c, true);
      }
      edit(map, 'setAdditionalData', sysEx(size));
      const reply = map.ok();
      assert.equal(reply.ok, size === 30);
      assert.deepEqual(reply.messages.map((m) => m.text),
        size === 30 ? [] : [texts.kProgramMapDialogTooLarge]);
      assert.equal(json(doc).programMap[0].used, size === 30);
    });
  }
  withMap((doc, map) => {
    edit(map, 'setVolume', 0, 5);
    assert.equal(map.cancel().ok, true);
    assert.equal(json(doc).programMap[0].volume, 100);
    assert.equal(doc.history().modified, false);
  });
});
