// The editors' "Advanced Properties" in the module: each kind's dialog driven through its
// commands to what its desktop unit test (tests/unit/editors) expects, "Close" against
// the close box, and the dialog modal while open.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { core, storeRecords, texts, withEditor } from './module.mjs';

const CHORD = 3;
const SCALE = 4;
const DRUM = 6;
const DIGITAL_OUTPUT = 16;
const MULTIPLE_CHORDS = 17;
const USER_SEQUENCE = 18;

// The advanced dialog's state after each command, which must be taken.
function adv(editor, name, ...args) {
  const reply = editor.advancedCommand(name, args);
  assert.equal(reply.ok, true, `${name} ${args}`);
  return reply.state.advanced;
}

function open(editor) {
  const reply = editor.openAdvanced();
  assert.equal(reply.ok, true);
  return reply.state.advanced;
}

test('chord: the copies reach the chord only through Close', () => {
  withEditor((doc, editor) => {
    storeRecords(doc, { 9: [0x19, 0x0D, 0x0C, 0, 40, 0, 50, 3, 0x90, 60, 100, 3, 0x80, 60, 100] });
    assert.equal(editor.selectSocket(9).state.changed, false);
    const opened = open(editor);
    assert.deepEqual(opened, {
      caption: texts.kChordAdvancedCaption,
      threshold: { position: 31, enabled: true, text: '31' },
      direction: 'falling',
      timeout: { position: 2, text: '1.2', on: true },
    });
    adv(editor, 'rising');
    assert.equal(adv(editor, 'moveThreshold', 80).direction, 'rising');
    const dropped = editor.closeAdvanced(false).state;
    assert.equal(dropped.advanced, null);
    assert.equal(dropped.changed, true, 'the edits count though the copy is dropped');
    assert.equal(editor.apply().ok, true);
    assert.deepEqual([...doc.socketRecord(9)].slice(2, 7), [0x0C, 0, 40, 0, 50]);

    open(editor);
    assert.equal(adv(editor, 'moveThreshold', 31).timeout.position, 2);
    assert.equal(adv(editor, 'moveTimeout', 7).timeout.text, '3.5');
    adv(editor, 'setTimeoutOn', false);
    assert.equal(editor.closeAdvanced(true).ok, true);
    assert.equal(editor.apply().ok, true);
    const r = doc.socketRecord(9);
    assert.equal(r[2], 0x80 | 35);
    assert.equal(r[4], 39, '31 % is level 39.37');

    open(editor);
    adv(editor, 'rising');
    assert.deepEqual(adv(editor, 'defaults'), {
      caption: texts.kChordAdvancedCaption,
      threshold: { position: 50, enabled: true, text: '50' },
      direction: 'falling',
      timeout: { position: 2, text: '1.0', on: false },
    });
  });
});

test('chord on a switched socket: 50 % and the slider disabled', () => {
  withEditor((doc, editor) => {
    storeRecords(doc, { 1: [0x21, 0x0D, 0x8A, 0, 20, 0, 30, 3, 0x90, 60, 100, 3, 0x80, 60, 100] });
    editor.selectSocket(1);
    assert.deepEqual(open(editor).threshold, { position: 50, enabled: false, text: '50' });
    assert.equal(adv(editor, 'moveThreshold', 10).threshold.position, 50);
    editor.closeAdvanced(true);
    assert.equal(editor.apply().ok, true);
    assert.deepEqual([...doc.socketRecord(1)].slice(3, 7), [0, 63, 0, 73]);
  });
});

test('drum: every command changes the record at once', () => {
  withEditor((doc, editor) => {
    editor.selectSocket(9);
    editor.changeKind(DRUM);
    assert.equal(editor.apply().ok, true);
    const windows = (state) => [...state.workingRecord].slice(3, 7);
    assert.deepEqual(open(editor), {
      caption: texts.kDrumAdvancedCaption,
      threshold: { position: 50, enabled: true, text: '50' },
      direction: 'falling',
    });
    const steps = [
      [['rising'], [64, 127, 64, 127]],
      [['moveThreshold', 25], [32, 127, 32, 127]],
      [['rising'], [32, 127, 32, 127]],
      [['falling'], [0, 32, 0, 32]],
      [['rising'], [32, 127, 32, 127]],
      [['moveThreshold', 0], [0, 127, 0, 127]],
    ];
    for (const [[name, ...args], expected] of steps) {
      const reply = editor.advancedCommand(name, args);
      assert.equal(reply.ok, true);
      assert.deepEqual(windows(reply.state), expected, `${name} ${args}`);
    }
    const closed = editor.closeAdvanced(false).state;
    assert.equal(closed.changed, true);
    // Reopened, a window from 0 reads as Falling at 100 %.
    assert.deepEqual(open(editor).threshold.position, 100);
    assert.equal(editor.state().advanced.direction, 'falling');
    adv(editor, 'moveThreshold', 40);
    assert.deepEqual(windows(editor.state()), [0, 51, 0, 51]);
    adv(editor, 'defaults');
    assert.deepEqual(windows(editor.state()), [0, 64, 0, 64]);
    editor.closeAdvanced(true);
    assert.equal(editor.apply().ok, true);
    assert.deepEqual([...doc.socketRecord(9)].slice(3, 7), [0, 64, 0, 64]);
  });
});

test('multiple chords: the point is held between its neighbours; Close takes it', () => {
  withEditor((doc, editor) => {
    editor.selectSocket(9);
    editor.changeKind(MULTIPLE_CHORDS);
    editor.command('setChordEnabled', [2, true]);
    editor.command('displayChord', [1]);
    assert.equal(open(editor).threshold.position, 50);
    assert.equal(adv(editor, 'moveThreshold', 90).threshold.position, 66);
    assert.equal(adv(editor, 'moveThreshold', 0).threshold.position, 34);
    const closed = editor.closeAdvanced(true).state;
    assert.equal(closed.chords[1].point, 43, '34 % is the nearest level 43');
  });
  withEditor((doc, editor) => {
    editor.selectSocket(9);
    editor.changeKind(MULTIPLE_CHORDS);
    assert.equal(editor.apply().ok, true);
    open(editor);
    adv(editor, 'moveTimeout', 9);
    assert.equal(editor.closeAdvanced(false).state.timeout, 0x8A, 'closed without Close');
    assert.deepEqual(open(editor).timeout, { position: 2, text: '1.0', on: false });
    assert.equal(adv(editor, 'moveTimeout', 9).timeout.text, '4.5');
    assert.equal(editor.closeAdvanced(true).state.timeout, 0x80 | 45);
    open(editor);
    adv(editor, 'moveThreshold', 10);
    assert.equal(adv(editor, 'defaults').threshold.position, 33, 'the point 42 again');
    const defaults = editor.closeAdvanced(true).state;
    assert.equal(defaults.timeout, 10, 'Defaults switches the time-out on');
    assert.equal(defaults.chords[0].point, 42);
  });
});

test('scale: every control acts at once; however it ends the editor is changed', () => {
  withEditor((doc, editor) => {
    editor.selectSocket(8);
    editor.changeKind(SCALE);
    open(editor);
    adv(editor, 'setVelocityControlled', true);
    assert.deepEqual(adv(editor, 'pressSocketButton', 3).velocityControl,
      { on: true, socketButton: 3 });
    const closed = editor.closeAdvanced(false).state;
    assert.equal(closed.velocityText, 'skt 3');
    assert.equal(closed.velocityEnabled, false);
    assert.equal(editor.apply().ok, true);
    const r = doc.socketRecord(8);
    assert.equal(r.length, 22);
    assert.deepEqual([...r.subarray(10)],
      [0x05, 0x90, 0xFF, 0x01, 0xFF, 0x12, 0x05, 0x80, 0xFF, 0x00, 0xFF, 0x12]);
    assert.equal(doc.sockets()[8].description, 'Chromatic Scale in C, on Channel 1, from note ' +
      'C3 to B4 - velocity controlled by socket 3');
  });
  withEditor((doc, editor) => {
    editor.selectSocket(8);
    editor.changeKind(SCALE);
    open(editor);
    adv(editor, 'setTimeoutOn', true);
    assert.equal(adv(editor, 'moveTimeout', 5).timeout.text, '2.5');
    adv(editor, 'setDecreasing', true);
    editor.closeAdvanced(true);
    assert.equal(editor.apply().ok, true);
    assert.deepEqual([...doc.socketRecord(8)].slice(2, 4), [0x19, 0x01]);
    assert.equal(editor.state().changed, false);
    open(editor);
    assert.equal(editor.closeAdvanced(false).state.applyEnabled, true,
      'closing without changes still enables Apply');
    open(editor);
    adv(editor, 'pressSocketButton', 6);
    assert.deepEqual(adv(editor, 'defaults'), {
      caption: texts.kScaleAdvancedCaption,
      velocityControl: { on: false, socketButton: 1 },
      decreasing: false,
      timeout: { position: 2, text: '1.0', on: false },
    });
  });
});

test('user sequence: Close writes the time-out, the close box nothing', () => {
  withEditor((doc, editor) => {
    editor.selectSocket(8);
    editor.changeKind(USER_SEQUENCE);
    // The working record holds a new sequence's fields once applied.
    const timeoutAndFlags = () => {
      assert.equal(editor.apply().ok, true);
      return [...doc.socketRecord(8)].slice(2, 4);
    };
    assert.deepEqual(open(editor).timeout, { position: 2, text: '1.0', on: false });
    editor.closeAdvanced(true);
    assert.deepEqual(timeoutAndFlags(), [0x8A, 0xC0]);
    open(editor);
    adv(editor, 'setTimeoutOn', true);
    adv(editor, 'moveTimeout', 9);
    assert.equal(editor.closeAdvanced(false).state.changed, true);
    assert.deepEqual(timeoutAndFlags(), [0x8A, 0xC0], 'the close box writes nothing');
    open(editor);
    adv(editor, 'setVelocityControlled', true);
    const defaults = adv(editor, 'defaults');
    assert.equal(defaults.timeout.on, true, "unlike the scale editor's");
    assert.equal(defaults.velocityControl.on, false);
    editor.closeAdvanced(true);
    assert.deepEqual(timeoutAndFlags(), [0x0A, 0x00]);

    open(editor);
    adv(editor, 'setVelocityControlled', true);
    adv(editor, 'pressSocketButton', 2);
    assert.equal(editor.closeAdvanced(false).state.velocityText, 'skt 2',
      'the velocity group acts at once, however the dialog ends');
    assert.equal(editor.apply().ok, true);
    assert.equal(doc.sockets()[8].description,
      'User Defined Scale - velocity controlled by socket 2');
  });
});

test('the dialog is modal; kinds without one refuse it; bad commands are refused', () => {
  withEditor((doc, editor) => {
    const none = editor.openAdvanced();
    assert.equal(none.ok, false);
    assert.equal(none.state.hasAdvanced, false);
    assert.equal(none.state.advanced, null);
    editor.selectSocket(5);
    assert.equal(editor.changeKind(DIGITAL_OUTPUT).state.hasAdvanced, false);
    assert.equal(editor.openAdvanced().ok, false);

    editor.changeKind(CHORD);
    assert.equal(editor.state().hasAdvanced, true);
    open(editor);
    assert.equal(editor.openAdvanced().ok, false, 'one at a time');
    const before = doc.toBytes();
    for (const call of [() => editor.selectSocket(3), () => editor.changeKind(DRUM),
      () => editor.command('pressKey', [61]), () => editor.apply(), () => editor.cancel()]) {
      const reply = call();
      assert.equal(reply.ok, false);
      assert.equal(reply.state.kind, CHORD);
      assert.notEqual(reply.state.advanced, null);
    }
    assert.deepEqual(doc.toBytes(), before);
    for (const [name, args] of [['noSuch', []], ['moveThreshold', ['40']],
      ['setDecreasing', [true]], ['setTimeoutOn', [1]]]) {
      assert.equal(editor.advancedCommand(name, args).ok, false, `${name} ${args}`);
    }
    assert.equal(editor.closeAdvanced(true).ok, true);
    assert.equal(editor.closeAdvanced(true).ok, false, 'nothing open');
    assert.equal(editor.advancedCommand('defaults', []).ok, false);
    assert.equal(editor.apply().ok, true);
  });
});
