// The page in Debian's Chromium, driven as a user drives it (clicks and keys): each
// editor kind's record saved through the download path is the bytes the desktop's tests
// expect, examples round-trip, a damaged file keeps the page, undo and redo, a reload
// keeps unsaved work, the keyboard alone reaches everything.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startBrowser, openApp, saveBytes } from './support.mjs';
import { core, madeInNode, readBack } from './nodeCore.mjs';

const texts = core.texts();
const kindName = (code) => core.editorKinds().find((k) => k.code === code).name;
const NONE = 0;
const CHORD = 3;
const DRUM = 6;
const DIGITAL_OUTPUT = 16;

let env;
before(async () => { env = await startBrowser(); });
after(async () => { await env.close(); });

const socket = (page, s) => page.locator(`.socket[data-socket="${s}"]`);
const apply = (page) => page.getByRole('button', { name: texts.kApply, exact: true }).click();

async function chooseKind(page, s, kind) {
  await socket(page, s).click();
  await page.selectOption('#function-list', { label: kindName(kind) });
}

test('each kind built through the page saves to the bytes its desktop test expects', async () => {
  const cases = [
    {
      name: 'digital output: channel 10, filter on, trigger C1 on socket 6',
      socket: 5, kind: DIGITAL_OUTPUT,
      build: async (page) => {
        await page.getByRole('button', { name: `${texts.kChannelLabel} 10`, exact: true }).click();
        await page.getByLabel(texts.kFilterTriggerNote).check();
        await page.locator('[data-note="36"]').click();
      },
      commands: [['pressChannel', 10], ['setFilter', true], ['pressKey', 36], ['releaseKey']],
      record: [0xA5, 0x04, 0x00, 0x00, 0x89, 0x24],
      description: 'Digital Output - Trigger note is Ch10, C1. (note filtering ON)',
    },
    {
      name: 'chord: a new chord applied unchanged on socket 4',
      socket: 3, kind: CHORD, build: async () => {}, commands: [],
      record: [0x23, 0x25, 0x8A, 0x00, 0x3F, 0x00, 0x49, 0x0F, 0x90, 0x30, 0x64, 0x90, 0x3C,
        0x64, 0x90, 0x40, 0x64, 0x90, 0x43, 0x64, 0x90, 0x48, 0x64, 0x0F, 0x80, 0x30,
        0x64, 0x80, 0x3C, 0x64, 0x80, 0x40, 0x64, 0x80, 0x43, 0x64, 0x80, 0x48, 0x64],
      description: 'Chord - Ch1 : C2, C3, E3, G3, C4',
    },
    {
      name: 'chord: C3 taken out with a click, D minor root chosen, then C3 added back',
      socket: 1, kind: CHORD,
      build: async (page) => {
        await page.getByLabel(texts.kWebChordRoot).selectOption({ index: 3 });
        await page.getByLabel(texts.kWebChordType).selectOption({ index: 1 });
        await page.locator('[data-note="60"]').click();
      },
      commands: [['selectRoot', 3], ['selectType', 1], ['pressKey', 60]],
    },
    {
      name: 'drum: sound 2 from the list, velocity 127, key A4 let go on socket 10',
      socket: 9, kind: DRUM,
      build: async (page) => {
        await page.getByLabel(texts.kWebDrumSound).selectOption({ index: 2 });
        const velocity = page.getByRole('slider', { name: texts.kNoteVelocityGroup });
        await velocity.focus();
        await page.keyboard.press('End');
        await page.locator('[data-note="81"]').click();
      },
      commands: [['selectSound', 2], ['moveVelocity', 127], ['releaseKey', 81]],
      bytes: { 9: 81, 10: 127 },
    },
  ];
  for (const c of cases) {
    const { page, context, errors } = await openApp(env);
    await chooseKind(page, c.socket, c.kind);
    await c.build(page);
    await apply(page);
    const saved = await saveBytes(page);
    const expected = madeInNode([{ socket: c.socket, kind: c.kind, commands: c.commands }]);
    assert.deepEqual(saved.bytes, expected, c.name);
    const doc = readBack(saved.bytes);
    const record = [...doc.socketRecord(c.socket)];
    if (c.record) {
      assert.deepEqual(record, c.record, c.name);
    }
    for (const [at, value] of Object.entries(c.bytes ?? {})) {
      assert.equal(record[Number(at)], value, `${c.name}: byte ${at}`);
    }
    const description = doc.describe(c.socket);
    if (c.description) {
      assert.equal(description, c.description, c.name);
    }
    // What the page shows of the socket is the desktop's description.
    assert.equal(await socket(page, c.socket).getAttribute('aria-description'), description);
    doc.delete();
    assert.deepEqual(errors, []);
    await context.close();
  }
});

test('None applied over a drum clears the socket back to the new document', async () => {
  const { page, context } = await openApp(env);
  await chooseKind(page, 2, DRUM);
  await apply(page);
  await page.selectOption('#function-list', { label: kindName(NONE) });
  await apply(page);
  assert.deepEqual((await saveBytes(page)).bytes, [...new core.Document().toBytes()]);
  await context.close();
});

test('a kind the socket does not take is refused with the desktop words, the list put back', async () => {
  const { page, context } = await openApp(env);
  await chooseKind(page, 8, DIGITAL_OUTPUT);
  const dialog = page.getByRole('alertdialog');
  await assert.doesNotReject(dialog.waitFor());
  assert.equal(await dialog.locator('.message-text').innerText(), texts.kProportionalRefused);
  await dialog.getByRole('button', { name: texts.kOk }).click();
  assert.equal(await page.locator('#function-list').inputValue(), String(NONE));
  await context.close();
});

test('chord without notes: Apply shows the error and writes nothing', async () => {
  const { page, context } = await openApp(env);
  await chooseKind(page, 3, CHORD);
  for (const n of [48, 60, 64, 67, 72]) {
    await page.locator(`[data-note="${n}"]`).click();
  }
  await apply(page);
  const dialog = page.getByRole('alertdialog');
  assert.equal(await dialog.locator('.message-text').innerText(), texts.kNoNoteSelected);
  assert.equal(await dialog.locator('h2').innerText(), texts.kChordCaption);
  await dialog.getByRole('button', { name: texts.kOk }).click();
  assert.deepEqual((await saveBytes(page)).bytes, [...new core.Document().toBytes()]);
  await context.close();
});

async function openExample(page, index) {
  await page.getByRole('button', { name: 'Open Example' }).click();
  const list = page.getByRole('dialog').getByRole('listbox');
  await list.selectOption({ index });
  await page.getByRole('dialog').getByRole('button', { name: texts.kWebOpenButton }).click();
}

test('every example opened and saved again gives its bytes', async () => {
  const examples = core.examples();
  assert.ok(examples.length >= 5);
  const { page, context } = await openApp(env);
  for (const [i, example] of examples.entries()) {
    await openExample(page, i);
    const saved = await saveBytes(page);
    assert.deepEqual(saved.bytes, [...example.bytes], example.fileName);
  }
  await context.close();
});

test('a damaged file gives the desktop message and leaves the page as it was', async () => {
  const example = core.examples()[0];
  const cases = [
    { name: 'short.vrz', bytes: example.bytes.subarray(0, 10), text: texts.kFileTooShort },
    { name: 'other.vrz', bytes: Uint8Array.from({ length: 300 }, (_, i) => i % 7), text: null },
  ];
  for (const c of cases) {
    const { page, context } = await openApp(env);
    await chooseKind(page, 4, DRUM);
    await apply(page);
    const title = await page.title();
    const before = (await saveBytes(page)).bytes;
    await chooseKind(page, 3, CHORD);
    await apply(page);
    const beforeTitle = await page.title();
    await page.getByRole('button', { name: 'Open...' }).click();
    // The question first: the chord is not saved yet; No goes on without saving.
    const question = page.getByRole('alertdialog');
    assert.equal(await question.locator('.message-text').innerText(), texts.kAskToSave);
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'),
      question.getByRole('button', { name: texts.kWebNo }).click()]);
    await chooser.setFiles({ name: c.name, mimeType: 'application/octet-stream', buffer: Buffer.from(c.bytes) });
    const dialog = page.getByRole('alertdialog');
    const expectedText = c.text ?? new core.Document().load(c.bytes).message;
    assert.equal(await dialog.locator('.message-text').innerText(), expectedText);
    assert.equal(await dialog.locator('h2').innerText(), texts.kAppTitle);
    await dialog.getByRole('button', { name: texts.kOk }).click();
    assert.equal(await page.title(), beforeTitle, 'name and modified state kept');
    assert.notEqual(title, beforeTitle);
    assert.equal(await page.locator('#function-list').inputValue(), String(CHORD));
    const after = (await saveBytes(page)).bytes;
    assert.deepEqual(after, madeInNode([{ socket: 4, kind: DRUM }, { socket: 3, kind: CHORD }]));
    assert.notDeepEqual(after, before);
    await context.close();
  }
});

test('undo and redo step back to the saved bytes and forward again', async () => {
  const { page, context } = await openApp(env);
  await chooseKind(page, 2, DRUM);
  await apply(page);
  const first = (await saveBytes(page)).bytes;
  assert.match(await page.title(), /[^*]$/);
  await chooseKind(page, 5, DIGITAL_OUTPUT);
  await apply(page);
  const second = madeInNode([{ socket: 2, kind: DRUM }, { socket: 5, kind: DIGITAL_OUTPUT }]);
  assert.match(await page.title(), /\*$/);
  const undo = page.getByRole('button', { name: /^Undo/ });
  assert.equal(await undo.innerText(), `Undo ${texts.kChangeApply.replace('%s', kindName(DIGITAL_OUTPUT)).replace('%s', 'Switched socket 6')}`);
  await page.keyboard.press('Control+z');
  assert.match(await page.title(), /[^*]$/, 'back at the saved state');
  assert.deepEqual((await saveBytes(page)).bytes, first);
  await page.keyboard.press('Control+y');
  assert.deepEqual((await saveBytes(page)).bytes, second);
  await page.keyboard.press('Control+z');
  await page.keyboard.press('Control+Shift+Z');
  assert.deepEqual((await saveBytes(page)).bytes, second);
  await context.close();
});

test('a reload offers back the unsaved work; No lets it go', async () => {
  const context = await env.browser.newContext({ viewport: { width: 1280, height: 800 }, acceptDownloads: true });
  const { page } = await openApp(env, { context });
  await chooseKind(page, 3, CHORD);
  await apply(page);
  const unsaved = madeInNode([{ socket: 3, kind: CHORD }]);
  const asked = [];
  page.on('dialog', (d) => { asked.push(d.type()); d.accept(); });
  await page.reload();
  assert.deepEqual(asked, ['beforeunload'], 'leaving with unsaved changes asks first');
  const question = page.getByRole('alertdialog');
  assert.match(await question.locator('.message-text').innerText(), /Restore them\?$/);
  await question.getByRole('button', { name: texts.kWebYes }).click();
  await page.waitForFunction(() => document.title.endsWith('*'), null, { timeout: 5000 })
    .catch(() => {});
  assert.match(await page.title(), /\*$/, 'restored work is unsaved');
  assert.equal(await socket(page, 3).getAttribute('aria-checked'), 'true');
  assert.deepEqual((await saveBytes(page)).bytes, unsaved);
  // Saved: nothing is kept, nothing asked.
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  assert.equal(await page.getByRole('alertdialog').count(), 0);
  await chooseKind(page, 2, DRUM);
  await apply(page);
  await page.reload();
  await page.getByRole('alertdialog').getByRole('button', { name: texts.kWebNo }).click();
  assert.deepEqual((await saveBytes(page)).bytes, [...new core.Document().toBytes()]);
  await context.close();
});

test('keyboard only: socket 4 made a chord, applied and saved without the mouse', async () => {
  const { page, context } = await openApp(env);
  // Reading order from the top: the menu, then the front panel's one Tab stop.
  let onSocket = false;
  for (let i = 0; i < 15 && !onSocket; i += 1) {
    await page.keyboard.press('Tab');
    onSocket = await page.evaluate(() => document.activeElement?.classList.contains('socket'));
  }
  assert.ok(onSocket, 'Tab reaches the sockets');
  for (let i = 0; i < 3; i += 1) {
    await page.keyboard.press('ArrowRight');
  }
  await page.keyboard.press('Space');
  assert.equal(await socket(page, 3).getAttribute('aria-checked'), 'true');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement?.id), 'function-list');
  // A closed select takes the arrows as a choice.
  const kinds = core.editorKinds().map((k) => k.code);
  for (let i = 0; i < kinds.indexOf(CHORD); i += 1) {
    await page.keyboard.press('ArrowDown');
  }
  assert.equal(await page.locator('#function-list').inputValue(), String(CHORD));
  // On to Apply, through the page's controls in order.
  let onApply = false;
  for (let i = 0; i < 40 && !onApply; i += 1) {
    await page.keyboard.press('Tab');
    onApply = await page.evaluate(() => document.activeElement?.classList.contains('apply'));
  }
  assert.ok(onApply, 'Tab reaches Apply');
  await page.keyboard.press('Enter');
  const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Control+s')]);
  const chunks = [];
  for await (const chunk of await download.createReadStream()) {
    chunks.push(chunk);
  }
  assert.deepEqual([...Buffer.concat(chunks)], madeInNode([{ socket: 3, kind: CHORD }]));
  await context.close();
});

test('the piano keys: named as the desktop names them, played with Space', async () => {
  const { page, context } = await openApp(env);
  await chooseKind(page, 3, CHORD);
  const c3 = page.locator('[data-note="60"]');
  assert.equal(await c3.getAttribute('aria-label'), 'C3, selected');
  assert.equal(await page.locator('[data-note="62"]').getAttribute('aria-label'), 'D3');
  await c3.focus();
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Space');
  assert.equal(await page.locator('[data-note="62"]').getAttribute('aria-label'), 'D3, selected');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('Space');
  assert.equal(await c3.getAttribute('aria-label'), 'C3');
  await context.close();
});

test('the Advanced dialogs: their controls change the record as the desktop\'s', async () => {
  // Arrow keys from where the slider stands, one position a press, as a user moves it.
  const slider = async (dialog, name, position) => {
    const control = dialog.getByRole('slider', { name });
    await control.focus();
    const from = Number(await control.inputValue());
    for (let i = 0; i < Math.abs(position - from); i += 1) {
      await dialogPage.keyboard.press(position > from ? 'ArrowRight' : 'ArrowLeft');
    }
    assert.equal(Number(await control.inputValue()), position);
  };
  let dialogPage;
  const cases = [
    {
      name: 'drum: Rising, threshold 25 %, Close',
      socket: 9, kind: DRUM,
      run: async (dialog) => {
        await dialog.getByLabel(texts.kRising).check();
        await slider(dialog, texts.kTriggerThresholdGroup, 25);
        await dialog.getByRole('button', { name: texts.kCloseButton }).click();
      },
      commands: [['open'], ['advanced', 'rising'], ['advanced', 'moveThreshold', 25], ['close', true]],
      windows: [32, 127, 32, 127],
    },
    {
      name: 'chord: threshold 31 %, timeout 5 and on, Close',
      socket: 9, kind: CHORD,
      run: async (dialog) => {
        await slider(dialog, texts.kTriggerThresholdGroup, 31);
        await slider(dialog, texts.kTimeoutGroup, 5);
        await dialog.getByLabel(texts.kTimeoutOn).check();
        await dialog.getByRole('button', { name: texts.kCloseButton }).click();
      },
      commands: [['open'], ['advanced', 'moveThreshold', 31], ['advanced', 'moveTimeout', 5],
        ['advanced', 'setTimeoutOn', true], ['close', true]],
    },
    {
      name: 'chord: the close box (Escape) keeps what the chord had',
      socket: 9, kind: CHORD,
      run: async (dialog) => {
        await slider(dialog, texts.kTriggerThresholdGroup, 31);
        await dialogPage.keyboard.press('Escape');
      },
      commands: [],
    },
  ];
  for (const c of cases) {
    const { page, context } = await openApp(env);
    dialogPage = page;
    await chooseKind(page, c.socket, c.kind);
    await page.getByRole('button', { name: texts.kAdvancedProperties }).click();
    const dialog = page.getByRole('dialog');
    await c.run(dialog);
    assert.equal(await page.getByRole('dialog').count(), 0, c.name);
    await apply(page);
    const saved = (await saveBytes(page)).bytes;
    assert.deepEqual(saved, madeInNode([{ socket: c.socket, kind: c.kind, commands: c.commands }]), c.name);
    if (c.windows) {
      const doc = readBack(saved);
      assert.deepEqual([...doc.socketRecord(c.socket)].slice(3, 7), c.windows, c.name);
      doc.delete();
    }
    await context.close();
  }
});

test('Save writes through the File System Access API where there is one, to the same file', async () => {
  const context = await env.browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  // A picker that hands out a file the test can read back.
  await page.addInitScript(() => {
    window.__written = [];
    window.__picked = 0;
    window.showSaveFilePicker = async (options) => {
      window.__picked += 1;
      return {
        name: options.suggestedName === 'untitled.vrz' ? 'mine.vrz' : options.suggestedName,
        createWritable: async () => ({
          write: async (data) => { window.__written.push([...new Uint8Array(data)]); },
          close: async () => {},
        }),
      };
    };
  });
  await page.goto(env.url);
  await page.waitForSelector('html[data-ready="true"]');
  await chooseKind(page, 2, DRUM);
  await apply(page);
  await page.keyboard.press('Control+s');
  await page.waitForFunction(() => window.__written.length === 1);
  assert.match(await page.title(), /mine\.vrz$/);
  await chooseKind(page, 3, CHORD);
  await apply(page);
  await page.keyboard.press('Control+s');
  await page.waitForFunction(() => window.__written.length === 2);
  assert.equal(await page.evaluate(() => window.__picked), 1, 'the second Save asks no more');
  const written = await page.evaluate(() => window.__written);
  assert.deepEqual(written[1], madeInNode([{ socket: 2, kind: DRUM }, { socket: 3, kind: CHORD }]));
  await context.close();
});

test('a file dropped on the page opens, with its name', async () => {
  const example = core.examples()[1];
  const { page, context } = await openApp(env);
  await page.evaluate((bytes) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(bytes)], 'dropped.vrz'));
    document.body.dispatchEvent(new DragEvent('dragover', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, [...example.bytes]);
  await page.waitForFunction(() => document.title.includes('dropped.vrz'));
  const saved = await saveBytes(page);
  assert.equal(saved.name, 'dropped.vrz');
  assert.deepEqual(saved.bytes, [...example.bytes]);
  await context.close();
});

test('a tap on a key plays it as a click does', async () => {
  const context = await env.browser.newContext({ viewport: { width: 800, height: 1280 }, hasTouch: true, acceptDownloads: true });
  const { page } = await openApp(env, { context });
  await chooseKind(page, 3, CHORD);
  const key = page.locator('[data-note="62"]');
  await key.scrollIntoViewIfNeeded();
  const box = await key.boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height - 10);
  assert.equal(await key.getAttribute('aria-label'), 'D3, selected');
  await context.close();
});

test('F1 opens the help of the page or dialog in use; the help outlives the dialog', async () => {
  const { page, context } = await openApp(env);
  const topic = () => page.locator('.help-frame').getAttribute('src');
  await page.keyboard.press('F1');
  assert.equal(await topic(), 'help/editor-none.html');
  await page.getByRole('button', { name: texts.kWebHelpClose }).click();
  await chooseKind(page, 3, CHORD);
  await page.locator('[data-note="60"]').focus();
  await page.keyboard.press('F1');
  assert.equal(await topic(), 'help/editor-chord.html');
  await page.keyboard.press('Escape');
  await page.getByRole('button', { name: 'Open Example' }).click();
  await page.keyboard.press('F1');
  assert.equal(await topic(), 'help/examples.html');
  assert.equal(await page.frameLocator('.help-frame').locator('h1').innerText(), 'Example configurations');
  await page.getByRole('button', { name: texts.kWebHelpClose }).click();
  await page.keyboard.press('Escape');
  assert.equal(await page.getByRole('dialog').count(), 0);
  await page.getByRole('button', { name: texts.kWebHelpButton, exact: true }).click();
  assert.equal(await topic(), 'help/index.html');
  assert.equal(await page.locator('.help-panel').isVisible(), true);
  await context.close();
});

test('every kind is offered, and every example socket opens on its own kind\'s page', async () => {
  const { page, context } = await openApp(env);
  const offered = await page.locator('#function-list option:not([disabled])').evaluateAll(
    (options) => options.map((o) => Number(o.value)));
  assert.deepEqual(offered, core.editorKinds().map((k) => k.code));
  const captions = { None: 'kNoConfigurationCaption', 'Chord Builder': 'kChordCaption', 'Scale Selection': 'kScaleCaption',
    'Controller Configuration': 'kControllerCaption', 'Drum Configuration': 'kDrumCaption', 'Digital Output': 'kDigitalOutputCaption',
    'Multiple Chords': 'kMultipleChordCaption', 'User Defined Sequence': 'kUserSequenceCaption' };
  const seen = new Set();
  for (const [i, example] of core.examples().entries()) {
    const doc = readBack([...example.bytes]);
    const sockets = doc.sockets();
    doc.delete();
    await openExample(page, i);
    for (const info of sockets) {
      await socket(page, info.socket).click();
      assert.equal(await page.locator('.editor-page h2').innerText(), texts[captions[info.kind]], `${example.fileName} ${info.socket}`);
      assert.equal(await page.locator('#function-list').inputValue(),
        String(core.editorKinds().find((k) => k.name === info.kind).code));
      // Nothing changed: Apply stays off, as the desktop's page shows a socket's record.
      assert.equal(await page.getByRole('button', { name: texts.kApply, exact: true }).isDisabled(), true,
        `${example.fileName} ${info.socket}`);
      seen.add(info.kind);
    }
  }
  assert.ok(seen.size >= 6, `the examples hold most kinds: ${[...seen]}`);
  await context.close();
});
