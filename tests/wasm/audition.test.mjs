// The bytes the desktop sends to the audition output, from the module: the editors' keys
// as their desktop tests expect them, and the audition dialog (set-up, the stimulus
// slider, the time-out on the page's clock, the end) as AuditionSessionTest drives it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { core, texts, withEditor, ALL_NOTES_OFF } from './module.mjs';

const CHORD = 3;
const DRUM = 6;
const DIGITAL_OUTPUT = 16;
const MULTIPLE_CHORDS = 17;
const USER_SEQUENCE = 18;

function midiOf(editor, name, ...args) {
  const reply = editor.command(name, args);
  assert.equal(reply.ok, true, `${name} ${args}`);
  return [...reply.midi];
}

const NEW_CHORD = [0x30, 0x3C, 0x40, 0x43, 0x48];
const chordMessages = (status, notes) => notes.flatMap((n) => [status, n, 0x64]);

test('the keys sound as on the desktop page', () => {
  withEditor((doc, editor) => {
    editor.selectSocket(9);
    editor.changeKind(DRUM);
    assert.deepEqual(midiOf(editor, 'selectSound', 2), [0x99, 2, 100]);
    editor.command('moveVelocity', [127]);
    assert.deepEqual(midiOf(editor, 'releaseKey', 38), [0x99, 38, 127]);
    assert.deepEqual(midiOf(editor, 'moveVelocity', 90), [], 'a slider sends nothing');
  });
  withEditor((doc, editor) => {
    editor.selectSocket(3);
    editor.changeKind(CHORD);
    // The press changes the chord, then every note it holds sounds; the release ends them.
    assert.deepEqual(midiOf(editor, 'pressKey', 0x3E), chordMessages(0x90, [...NEW_CHORD, 0x3E]));
    assert.deepEqual(midiOf(editor, 'releaseKey', 0x3E), chordMessages(0x80, [...NEW_CHORD, 0x3E]));
    assert.deepEqual(midiOf(editor, 'pressKey', 0x3C), chordMessages(0x90, [0x30, 0x40, 0x43,
      0x48, 0x3E]), 'a key of the chord leaves it');
  });
  withEditor((doc, editor) => {
    editor.selectSocket(9);
    editor.changeKind(MULTIPLE_CHORDS);
    editor.command('displayChord', [1]);
    // The displayed chord's notes, as the state shows them.
    const pressed = editor.command('pressKey', [0x3E]);
    const notes = pressed.state.chords[1].notes;
    assert.ok(notes.some((n) => n.note === 0x3E));
    const messages = (status) => notes.flatMap((n) => [status | n.channel, n.note, n.velocity]);
    assert.deepEqual([...pressed.midi], messages(0x90));
    assert.deepEqual(midiOf(editor, 'releaseKey', 0x3E), messages(0x80));
  });
  withEditor((doc, editor) => {
    editor.selectSocket(8);
    editor.changeKind(USER_SEQUENCE);
    editor.command('pressChannel', [3]);
    editor.command('moveVelocity', [90]);
    assert.deepEqual(midiOf(editor, 'pressKey', 65), [0x92, 65, 90]);
    assert.deepEqual(midiOf(editor, 'releaseKey', 65), [0x82, 65, 90]);
  });
  withEditor((doc, editor) => {
    editor.selectSocket(5);
    editor.changeKind(DIGITAL_OUTPUT);
    assert.deepEqual(midiOf(editor, 'pressKey', 36), [], 'its keyboard only picks the note');
  });
});

test('the audition plays the record from the slider and the page clock', () => {
  withEditor((doc, editor) => {
    editor.selectSocket(3);
    editor.changeKind(CHORD);
    const opened = editor.audition(true);
    assert.equal(opened.ok, true);
    assert.deepEqual([...opened.midi], ALL_NOTES_OFF, 'the set-up of a new configuration');
    assert.deepEqual(opened.state.audition, { position: 0, level: 0, timerPeriod: null });
    assert.equal(editor.command('pressKey', [61]).ok, false, 'modal');
    assert.equal(editor.openAdvanced().ok, false);

    // The new chord triggers falling below 50 %: low levels sound it, high end it.
    let step = editor.auditionSlider(40);
    assert.deepEqual(step.state.audition, { position: 40, level: 51, timerPeriod: null });
    assert.deepEqual([...step.midi], chordMessages(0x90, NEW_CHORD));
    assert.deepEqual([...editor.auditionSlider(30).midi], [], 'already sounding');
    step = editor.auditionSlider(100);
    assert.equal(step.state.audition.level, 127);
    assert.deepEqual([...step.midi], chordMessages(0x80, NEW_CHORD));
    const closed = editor.closeAudition();
    assert.equal(closed.ok, true);
    assert.deepEqual([...closed.midi], ALL_NOTES_OFF, 'closing silences through All Notes Off');
    assert.equal(closed.state.audition, null);
    assert.equal(editor.auditionSlider(50).ok, false, 'nothing open');
    assert.equal(editor.apply().ok, true);
  });
});

test('a time-out runs on the page clock and ends the chord', () => {
  withEditor((doc, editor) => {
    editor.selectSocket(3);
    editor.changeKind(CHORD);
    editor.openAdvanced();
    editor.advancedCommand('setTimeoutOn', [true]);
    editor.advancedCommand('moveTimeout', [3]);
    editor.closeAdvanced(true);
    editor.audition(true);
    const on = editor.auditionSlider(10);
    assert.deepEqual([...on.midi], chordMessages(0x90, NEW_CHORD));
    assert.equal(on.state.audition.timerPeriod, 1500);
    const fired = editor.auditionTimer();
    assert.deepEqual([...fired.midi], chordMessages(0x80, NEW_CHORD));
    assert.equal(fired.state.audition.timerPeriod, null, 'stopped at its first notice');
    assert.deepEqual([...editor.closeAudition().midi], ALL_NOTES_OFF);
  });
});

test('refusals: no notes, no output, no audition on the page', () => {
  withEditor((doc, editor) => {
    editor.selectSocket(3);
    editor.changeKind(CHORD);
    for (const n of NEW_CHORD) {
      editor.command('pressKey', [n]);
    }
    const empty = editor.audition(true);
    assert.equal(empty.ok, false);
    assert.deepEqual(empty.messages.map((m) => [m.text, m.icon]),
      [[texts.kNoNoteSelected, 'error']]);
    assert.deepEqual([...empty.midi], []);
    editor.cancel();
    editor.changeKind(CHORD);

    const noOutput = editor.audition(false);
    assert.equal(noOutput.ok, false);
    assert.deepEqual(noOutput.messages.map((m) => m.text), [texts.kNoAuditionDevice]);
    assert.equal(noOutput.state.audition, null);
    assert.equal(editor.command('pressKey', [61]).ok, true, 'the dialog closed at once');

    editor.selectSocket(5);
    editor.changeKind(DIGITAL_OUTPUT);
    assert.equal(editor.state().hasAudition, false);
    assert.equal(editor.audition(true).ok, false);
  });
});
