// The scale and controller pages, driven as a user drives them: a record built through the
// page saves to the bytes and description the desktop's tests expect, the same as the core
// in Node given the same commands; the scale's range dragged with the mouse and set from
// the keys alone; the scale's Advanced dialog; a range without scale notes refused.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser, openApp, saveBytes } from './support.mjs';
import { core, madeInNode, readBack } from './nodeCore.mjs';

const texts = core.texts();
const lists = core.pageLists();
const kindName = (code) => core.editorKinds().find((k) => k.code === code).name;
const SCALE = 4;
const CONTROLLER = 5;

let env;
before(async () => { env = await startBrowser(); });
after(async () => { await env.close(); });

const socket = (page, s) => page.locator(`.socket[data-socket="${s}"]`);
const key = (page, note) => page.locator(`[data-note="${note}"]`);

async function chooseKind(page, s, kind) {
  await socket(page, s).click();
  await page.selectOption('#function-list', { label: kindName(kind) });
}

// A mouse drag across the keys, from one key's middle to another's.
async function dragKeys(page, from, to) {
  const box = async (note) => {
    await key(page, note).scrollIntoViewIfNeeded();
    const b = await key(page, note).boundingBox();
    return { x: b.x + b.width / 2, y: b.y + b.height * 0.85 };
  };
  const start = await box(from);
  const end = await box(to);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  await page.mouse.move(end.x, end.y, { steps: 12 });
  await page.mouse.up();
}

// Each case: a socket given its kind, built through the page, applied and saved; the bytes
// are the core's in Node for the same commands, and the record holds what the desktop's
// test says (whole, at bytes, from byte 10, or a run somewhere in it), with its description.
async function runCases(cases) {
  for (const c of cases) {
    const { page, context, errors } = await openApp(env);
    await chooseKind(page, c.socket, c.kind);
    await c.build(page);
    await page.getByRole('button', { name: texts.kApply, exact: true }).click();
    const saved = await saveBytes(page);
    assert.deepEqual(saved.bytes, madeInNode([{ socket: c.socket, kind: c.kind, commands: c.commands }]), c.name);
    const doc = readBack(saved.bytes);
    const record = [...doc.socketRecord(c.socket)];
    if (c.record) {
      assert.deepEqual(record, c.record, c.name);
    }
    if (c.tail) {
      assert.deepEqual(record.slice(record.length - c.tail.length), c.tail, c.name);
    }
    if (c.from10) {
      assert.deepEqual(record.slice(10, 10 + c.from10.length), c.from10, c.name);
      assert.equal(record[1], c.lengthByte, c.name);
    }
    if (c.contains) {
      assert.ok(record.some((_, i) => c.contains.every((b, j) => record[i + j] === b)), c.name);
    }
    for (const [at, value] of Object.entries(c.bytes ?? {})) {
      assert.equal(record[Number(at)], value, `${c.name}: byte ${at}`);
    }
    if (c.description) {
      assert.equal(doc.describe(c.socket), c.description, c.name);
    }
    assert.equal(await socket(page, c.socket).getAttribute('aria-description'), doc.describe(c.socket));
    doc.delete();
    assert.deepEqual(errors, []);
    await context.close();
  }
}

test('scale and controller records built through the page are the desktop tests\' bytes', async () => {
  const cases = [
    {
      name: 'scale: new, applied unchanged',
      socket: 8, kind: SCALE, build: async () => {}, commands: [],
      record: [0x50, 0x12, 0x8A, 0xC0, 0x05, 0xFE, 0x18, 0x3C, 0x00, 0x00,
        0x04, 0x90, 0xFF, 0x01, 0x64, 0x04, 0x80, 0xFF, 0x00, 0x64],
      description: 'Chromatic Scale in C, on Channel 1, from note C3 to B4',
    },
    {
      name: 'scale: Major in D from the lists, range C3 to C4 dragged',
      socket: 8, kind: SCALE,
      build: async (page) => {
        // The key list is off while the scale is chromatic.
        await page.getByLabel(texts.kWebScaleName, { exact: true }).selectOption({ index: 1 });
        await page.getByLabel(texts.kWebScaleKey, { exact: true }).selectOption({ index: 2 });
        await dragKeys(page, 60, 72);
      },
      commands: [['selectScale', 1, 0], ['selectScale', 1, 2], ['beginRangeDrag', 60], ...[61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72]
        .map((n) => ['dragOntoKey', n]), ['endRangeDrag']],
      bytes: { 6: 7, 7: 20 },
      description: 'Major Scale in D, on Channel 1, from note C#/Db3 to B3',
    },
    {
      name: 'scale: velocity from proportional socket 3 (Advanced)',
      socket: 8, kind: SCALE,
      build: async (page) => {
        await page.getByRole('button', { name: texts.kAdvancedProperties }).click();
        const dialog = page.getByRole('dialog');
        await dialog.getByLabel(texts.kControlFromProportionalSocket).check();
        await dialog.getByRole('button', { name: texts.kProportionalSocket.replace('%d', '3') }).click();
        await dialog.getByRole('button', { name: texts.kCloseButton.replace('&', '') }).click();
      },
      commands: [['open'], ['advanced', 'setVelocityControlled', true], ['advanced', 'pressSocketButton', 3], ['close', true]],
      tail: [0x05, 0x90, 0xFF, 0x01, 0xFF, 0x12, 0x05, 0x80, 0xFF, 0x00, 0xFF, 0x12],
      description: 'Chromatic Scale in C, on Channel 1, from note C3 to B4 - velocity controlled by socket 3',
    },
    {
      name: 'scale: time-out on at 2.5 s, decreasing pitch (Advanced, from the keys)',
      socket: 8, kind: SCALE,
      build: async (page) => {
        await page.getByRole('button', { name: texts.kAdvancedProperties }).click();
        const dialog = page.getByRole('dialog');
        await dialog.getByLabel(texts.kTimeoutOn).check();
        const timeout = dialog.getByRole('slider', { name: texts.kTimeoutGroup });
        await timeout.focus();
        for (let i = 0; i < 3; i += 1) await page.keyboard.press('ArrowRight');
        assert.equal(await timeout.getAttribute('aria-valuetext'), '2.5');
        await dialog.getByLabel(texts.kDecreasingPitch).check();
        await page.keyboard.press('Tab');
        await dialog.getByRole('button', { name: texts.kCloseButton.replace('&', '') }).press('Enter');
      },
      commands: [['open'], ['advanced', 'setTimeoutOn', true], ...[3, 4, 5].map((p) => ['advanced', 'moveTimeout', p]),
        ['advanced', 'setDecreasing', true], ['close', true]],
      bytes: { 2: 0x19, 3: 0x01 },
    },
    {
      name: 'controller: new, applied unchanged',
      socket: 8, kind: CONTROLLER, build: async () => {}, commands: [],
      record: [0x50, 0x0E, 0x80, 0x00, 0x00, 0xFE, 0x80, 0x00, 0x00, 0x00, 0x04,
        0xB0, 0x00, 0xFF, 0x01, 0x00],
      description: `Controller - ${lists.controllers[0]}, Range - 0 to 127, Channel(s) - 1`,
    },
    {
      name: 'controller: controller 7 from the list, channel 3 switched on',
      socket: 8, kind: CONTROLLER,
      build: async (page) => {
        await page.getByRole('combobox', { name: texts.kControllerLabel }).selectOption({ index: 7 });
        await page.getByRole('button', { name: `${texts.kChannelLabel} 3`, exact: true }).click();
      },
      commands: [['selectController', 7], ['pressChannel', 3]],
      // From byte 10: the templates' length, then a template per channel in the order switched on.
      from10: [0x08, 0xB0, 0x07, 0xFF, 0x01, 0xB2, 0x07, 0xFF, 0x01],
      lengthByte: 0x12,
      description: `Controller - ${lists.controllers[7]}, Range - 0 to 127, Channel(s) - 1, 3`,
    },
    {
      name: 'controller: pitch bend, range 3 to 125 from the keys, falling, channel 1 off and 16 on',
      socket: 12, kind: CONTROLLER,
      build: async (page) => {
        await page.getByLabel(texts.kPitchBend, { exact: true }).check();
        await page.getByRole('slider', { name: texts.kControllerMin }).focus();
        for (let i = 0; i < 3; i += 1) await page.keyboard.press('ArrowRight');
        await page.getByRole('slider', { name: texts.kControllerMax }).focus();
        for (let i = 0; i < 2; i += 1) await page.keyboard.press('ArrowLeft');
        await page.getByLabel(texts.kFalling, { exact: true }).check();
        await page.getByRole('button', { name: `${texts.kChannelLabel} 16`, exact: true }).click();
        await page.getByRole('button', { name: `${texts.kChannelLabel} 1`, exact: true }).click();
      },
      commands: [['chooseMessageKind', 1], ['moveSliders', 1, 127], ['moveSliders', 2, 127], ['moveSliders', 3, 127],
        ['moveSliders', 3, 126], ['moveSliders', 3, 125], ['setFalling', true],
        ['pressChannel', 16], ['pressChannel', 1]],
    },
  ];
  await runCases(cases);
});

test('the scale range from the keys alone, and a range without scale notes refused', async () => {
  const { page, context } = await openApp(env);
  await chooseKind(page, 8, SCALE);
  // Arpeggio Major (60, 64, 67...); Shift+Space starts the range on C#3, Space ends it on D#3.
  await page.getByLabel(texts.kWebScaleName, { exact: true }).selectOption({ index: 8 });
  await key(page, 60).focus();
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Shift+Space');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Space');
  await page.getByRole('button', { name: texts.kApply, exact: true }).click();
  const dialog = page.getByRole('alertdialog');
  assert.equal(await dialog.locator('.message-text').innerText(), texts.kNoNoteSelected);
  assert.equal(await dialog.locator('h2').innerText(), texts.kScaleCaption);
  await dialog.getByRole('button', { name: texts.kOk }).click();
  assert.deepEqual((await saveBytes(page)).bytes, [...new core.Document().toBytes()]);
  // Space on G3 moves the end there: 61 to 67 holds E3 and G3, and Apply takes it.
  await key(page, 67).focus();
  await page.keyboard.press('Space');
  await page.getByRole('button', { name: texts.kApply, exact: true }).click();
  const expected = madeInNode([{ socket: 8, kind: SCALE, commands: [['selectScale', 8, 0],
    ['beginRangeDrag', 61], ['endRangeDrag'], ['endRangeAt', 63], ['endRangeAt', 67]] }]);
  assert.deepEqual((await saveBytes(page)).bytes, expected);
  const doc = readBack(expected);
  assert.match(doc.describe(8), /from note E3 to G3$/);
  doc.delete();
  await context.close();
});

const MULTIPLE_CHORDS = 17;
const USER_SEQUENCE = 18;

// One C major block of a multiple chords record: window, note-ons, note-offs.
function cMajorBlock(window) {
  const notes = [48, 60, 64, 67, 72];
  return [...window, 15, ...notes.flatMap((n) => [0x90, n, 100]), 15, ...notes.flatMap((n) => [0x80, n, 100])];
}

test('multiple chords and user sequence records built through the page are the desktop tests\' bytes', async () => {
  const twoChords = [0x11, 0, 0x8A, ...cMajorBlock([35, 49, 30, 54]), ...cMajorBlock([77, 91, 72, 96])];
  twoChords[1] = twoChords.length - 2;
  const cases = [
    {
      name: 'multiple chords: new, two chords at 42 and 84',
      socket: 9, kind: MULTIPLE_CHORDS, build: async () => {}, commands: [],
      record: twoChords, description: 'Multiple Chords.',
    },
    {
      name: 'multiple chords: chord 4 shown, channel 6, key C#3 enables it; chord 3 G major on channel 2',
      socket: 9, kind: MULTIPLE_CHORDS,
      build: async (page) => {
        await page.getByLabel(`${texts.kChordDisplayedGroup} 4`).check();
        await page.getByRole('button', { name: `${texts.kChannelLabel} 6`, exact: true }).click();
        await key(page, 61).click();
        assert.equal(await page.getByLabel(`${texts.kChordEnabledGroup} 4`).isChecked(), true);
        await page.getByLabel(`${texts.kChordDisplayedGroup} 3`).check();
        await page.getByRole('button', { name: `${texts.kChannelLabel} 2`, exact: true }).click();
        await page.getByLabel(texts.kWebChordRoot).selectOption({ index: 8 });
      },
      commands: [['displayChord', 3], ['selectChannel', 5], ['pressKey', 61], ['displayChord', 2],
        ['selectChannel', 1], ['selectRoot', 8]],
      // Four chords now: the third block's first note-on is G2 on channel 2.
      contains: [0x91, 55, 100],
    },
    {
      name: 'user sequence: new, block 0',
      socket: 8, kind: USER_SEQUENCE, build: async () => {}, commands: [],
      record: [0x50, 0x12, 0x8A, 0x00, 0x05, 0xFE, 0x03, 0x00, 0x40, 0x00,
        0x04, 0x90, 0xFF, 0x01, 0x64, 0x04, 0x80, 0xFF, 0x00, 0x64],
      description: 'User Defined Scale',
    },
    {
      name: 'user sequence: channel 3, a line inserted before E 3 and F 3 entered there, then moved up',
      socket: 8, kind: USER_SEQUENCE,
      build: async (page) => {
        await page.getByRole('button', { name: `${texts.kChannelLabel} 3`, exact: true }).click();
        const list = page.getByRole('listbox', { name: texts.kWebNoteList });
        await list.selectOption({ index: 2 });
        await page.getByRole('button', { name: texts.kInsert, exact: true }).click();
        assert.deepEqual(await list.locator('option').allInnerTexts(), ['C 3', 'D 3', '---', 'E 3']);
        await key(page, 65).click();
        await page.getByRole('button', { name: texts.kMoveUp, exact: true }).click();
        assert.deepEqual(await list.locator('option').allInnerTexts(), ['C 3', 'F 3', 'D 3', 'E 3']);
      },
      commands: [['pressChannel', 3], ['setSelection', [2], 2], ['insert'], ['pressKey', 65], ['releaseKey', 65],
        ['moveUp']],
    },
  ];
  await runCases(cases);
});

test('refusals: the only chord unticked, an empty note list applied', async () => {
  const { page, context } = await openApp(env);
  await chooseKind(page, 9, MULTIPLE_CHORDS);
  await page.getByLabel(`${texts.kChordEnabledGroup} 2`).uncheck();
  await page.getByLabel(`${texts.kChordEnabledGroup} 1`).click();
  let dialog = page.getByRole('alertdialog');
  assert.equal(await dialog.locator('.message-text').innerText(), texts.kNoChordEnabled);
  await dialog.getByRole('button', { name: texts.kOk }).click();
  assert.equal(await page.getByLabel(`${texts.kChordEnabledGroup} 1`).isChecked(), true);

  await chooseKind(page, 8, USER_SEQUENCE);
  const list = page.getByRole('listbox', { name: texts.kWebNoteList });
  // The keys alone: the list, Shift+End to take every line, Tab to Delete.
  await list.focus();
  await page.keyboard.press('Home');
  await page.keyboard.press('Shift+End');
  await page.getByRole('button', { name: texts.kDelete, exact: true }).focus();
  await page.keyboard.press('Enter');
  assert.deepEqual(await list.locator('option').allInnerTexts(), []);
  await page.getByRole('button', { name: texts.kApply, exact: true }).click();
  dialog = page.getByRole('alertdialog');
  assert.equal(await dialog.locator('.message-text').innerText(), texts.kNoNoteSelected);
  assert.equal(await dialog.locator('h2').innerText(), texts.kUserSequenceMessageCaption);
  await dialog.getByRole('button', { name: texts.kOk }).click();
  assert.deepEqual((await saveBytes(page)).bytes, [...new core.Document().toBytes()]);
  await context.close();
});

test('a page shown again keeps its keys where they were scrolled', async () => {
  const { page, context } = await openApp(env);
  await chooseKind(page, 0, 3);
  await page.getByRole('button', { name: texts.kApply, exact: true }).click();
  const frame = page.locator('.keyboard-frame');
  await frame.evaluate((f) => { f.scrollLeft -= 200; });
  const left = await frame.evaluate((f) => f.scrollLeft);
  assert.ok(left > 0);
  // Another kind's page in its place, then the chord's again.
  await chooseKind(page, 9, SCALE);
  await socket(page, 0).click();
  await page.waitForFunction((x) => document.querySelector('.chord-page .keyboard-frame')?.scrollLeft === x, left);
  await context.close();
});
