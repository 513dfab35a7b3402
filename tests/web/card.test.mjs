// The Programming menu in Chromium over a scripted Web MIDI joined to the core's virtual
// box in the page, with trimbelo-sim's faults: each operation gives the exact card or
// configuration, or the desktop's failure message, never success with other data; the
// same with the tab hidden. The reference card is the same core's write in Node.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { core, card } from './card-modules.mjs';
import { startBrowser, openApp, saveBytes } from './support.mjs';
import { scriptedMidi, runCardCommand } from './midi-script.mjs';

const texts = core.texts();
const plain = (name) => texts[name].replace(/&(.)/g, '$1');
const withHelp = (text) => `${text}\n${texts.kHelpLine}`;
const fillText = (text, value) => text.replace('%s', value);
const example = core.examples()[0];
// A 4 Kbit card: the example fits, and the late replies' waits (the core's, 23 s for a
// write on this card) stay short enough for every run.
const kCardSize = 512;

// The example written by the same core in Node, straight to a virtual box; and what a
// read of that card gives (described, as Read does).
async function reference() {
  const vbox = new core.VirtualBox(kCardSize);
  const box = new card.CardBox({
    transport: { send: (bytes) => { for (const r of vbox.respond(bytes, 0)) queueMicrotask(() => box.receive(r.bytes)); } },
    ask: (m) => (m.buttons === 'YesNo' ? 'Yes' : 'Ok'),
  });
  const doc = new core.Document();
  doc.load(example.bytes);
  assert.equal((await box.write(doc)).ok, true);
  const memory = Buffer.from(vbox.cardMemory());
  const read = new core.Document();
  assert.equal((await box.read(read)).ok, true);
  const file = Buffer.from(read.toBytes());
  box.close();
  vbox.delete();
  doc.delete();
  read.delete();
  return { memory, file };
}

let env;
let written;
before(async () => {
  env = await startBrowser();
  written = await reference();
});
after(async () => { await env.close(); });

// The app with the scripted MIDI and a virtual box (a card in it: memory, else formatted).
async function boxPage({ mode = 'granted', faults = null, memory = null, hidden = false } = {}) {
  const context = await env.browser.newContext({ viewport: { width: 1280, height: 800 }, acceptDownloads: true });
  await context.addInitScript(scriptedMidi, [mode, hidden]);
  const app = await openApp(env, { context });
  await app.page.evaluate(([size, faults, memory]) => {
    const vbox = new window.trimbelo.core.VirtualBox(size);
    if (memory) {
      vbox.insertCard(Uint8Array.from(memory));
    }
    if (faults) {
      vbox.setFaults(faults);
    }
    window.__midiTest.attach(vbox);
  }, [kCardSize, faults, memory ? [...memory] : null]);
  if (hidden) {
    assert.equal(await app.page.evaluate(() => document.visibilityState), 'hidden');
  }
  return { ...app, async dropFile(bytes, name) {
    await app.page.evaluate(([bytes, name]) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(bytes)], name));
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, [[...bytes], name]);
    await app.page.waitForFunction((n) => document.title.includes(n), name);
  } };
}

const command = async (page, item, answers = []) => {
  const t0 = Date.now();
  const said = await page.evaluate(runCardCommand, [plain(item), answers]);
  if (process.env.CARD_TIMES) console.error(item, Date.now() - t0, 'ms');
  return said;
};
const cardMemory = (page) => page.evaluate(() => [...window.__midiTest.vbox.cardMemory()]).then(Buffer.from);

const kWriteFaults = [
  { name: 'a clean link', faults: null },
  { name: 'every reply doubled', faults: { duplicateEvery: 1 } },
  { name: 'every third reply late by 700 ms', faults: { lateEvery: 3, lateDelay: 700 } },
];

for (const hidden of [false, true]) {
  const tab = hidden ? ' (tab hidden)' : '';
  test(`write with verify gives the exact card, or the desktop's failure message${tab}`, async () => {
    for (const c of kWriteFaults) {
      const p = await boxPage({ faults: c.faults, hidden });
      await p.dropFile(example.bytes, 'mine.vrz');
      assert.deepEqual(await command(p.page, 'kMenuWriteCard', [texts.kWebYes]),
        [texts.kConfirmWriteCard, texts.kWriteCardDone], c.name);
      assert.deepEqual(await cardMemory(p.page), written.memory, c.name);
      await p.context.close();
    }
    const failures = [
      { name: 'card removed during the write', faults: { cardRemovedAtTransfer: 10 }, text: withHelp(texts.kCardRemoved) },
      { name: 'a wrong byte stored', faults: { wrongByteAt: 300 },
        text: withHelp('The Trimbelo memory card does not hold what was written (first difference at address 300, 0x012C). The card may be faulty.') },
    ];
    for (const c of failures) {
      const p = await boxPage({ faults: c.faults, hidden });
      await p.dropFile(example.bytes, 'mine.vrz');
      const said = await command(p.page, 'kMenuWriteCard', [texts.kWebYes]);
      assert.deepEqual(said, [texts.kConfirmWriteCard, c.text], c.name);
      await p.context.close();
    }
    // A changed data nibble in the read-back: the verify cannot trust it, so no success.
    const p = await boxPage({ faults: { corruptReplyEvery: 3, corruption: 'Nibble' }, hidden });
    await p.dropFile(example.bytes, 'mine.vrz');
    const said = await command(p.page, 'kMenuWriteCard', [texts.kWebYes]);
    assert.equal(said.length, 2);
    assert.notEqual(said[1], texts.kWriteCardDone);
    assert.match(said[1], /does not hold what was written/);
    await p.context.close();
  });

  test(`a read is one undo step with the card's configuration; a failed read keeps the document${tab}`, async () => {
    for (const faults of [null, { duplicateEvery: 1 }, { lateEvery: 3, lateDelay: 700 }]) {
      const p = await boxPage({ faults, memory: written.memory, hidden });
      await p.dropFile(core.examples()[1].bytes, 'other.vrz');
      assert.deepEqual(await command(p.page, 'kMenuReadCard'), [texts.kReadCardDone]);
      assert.equal(await p.page.title(), `${texts.kAppTitle} - ${texts.kFromMemoryCard}`);
      const read = await p.page.evaluate(() => [...window.trimbelo.app.doc.toBytes()]);
      assert.deepEqual(Buffer.from(read), written.file, JSON.stringify(faults));
      const undo = p.page.locator('nav.menu > button', { hasText: texts.kChangeCardRead });
      assert.equal(await undo.innerText(), `Undo ${texts.kChangeCardRead}`);
      await undo.click();
      assert.equal(await p.page.title(), `${texts.kAppTitle} - other.vrz`);
      if (!hidden) {
        const saved = await saveBytes(p.page);
        assert.deepEqual(saved, { bytes: [...core.examples()[1].bytes], name: 'other.vrz' });
      }
      await p.context.close();
    }
    // A changed nibble read once could pass for data: careful reading reads twice.
    {
      const p = await boxPage({ faults: { corruptReplyEvery: 3, corruption: 'Nibble' }, memory: written.memory, hidden });
      await p.page.locator('.menu-drop > button').click();
      await p.page.getByLabel(plain('kMenuCarefulReading')).check();
      await p.page.locator('.menu-drop > button').click();
      assert.deepEqual(await command(p.page, 'kMenuReadCard'), [texts.kReadCardDone]);
      const read = await p.page.evaluate(() => [...window.trimbelo.app.doc.toBytes()]);
      assert.deepEqual(Buffer.from(read), written.file);
      await p.context.close();
    }
    for (const c of [{ faults: { cardRemovedAtTransfer: 10 }, text: withHelp(texts.kCardRemoved) }]) {
      const p = await boxPage({ faults: c.faults, memory: written.memory, hidden });
      await p.dropFile(core.examples()[1].bytes, 'other.vrz');
      assert.deepEqual(await command(p.page, 'kMenuReadCard'), [c.text]);
      assert.equal(await p.page.title(), `${texts.kAppTitle} - other.vrz`);
      const kept = await p.page.evaluate(() => [...window.trimbelo.app.doc.toBytes()]);
      assert.deepEqual(kept, [...core.examples()[1].bytes]);
      await p.context.close();
    }
  });
}

test('refused or missing Web MIDI gives the explanation, and editing goes on', async () => {
  for (const [mode, text] of [['refused', texts.kWebMidiRefused], ['missing', texts.kWebMidiMissing]]) {
    const p = await boxPage({ mode });
    assert.deepEqual(await command(p.page, 'kMenuWriteCard'), [text], mode);
    await p.dropFile(example.bytes, 'mine.vrz');
    assert.deepEqual((await saveBytes(p.page)).bytes, [...example.bytes]);
    assert.deepEqual(p.errors, []);
    await p.context.close();
  }
});

test('ports that vanish during a transfer give the desktop message', async () => {
  const p = await boxPage();
  await p.dropFile(example.bytes, 'mine.vrz');
  await p.page.evaluate(() => { window.__midiTest.unplugAfter = 12; });
  const said = await command(p.page, 'kMenuWriteCard', [texts.kWebYes]);
  assert.equal(said[0], texts.kConfirmWriteCard);
  assert.equal(said.at(-1), withHelp(texts.kUnableToWriteCard));
  assert.match(await p.page.locator('.status-line').innerText(), /has gone/);
  await p.context.close();
});

test('back up downloads the card, restore puts it on another card, status in About', async () => {
  const p = await boxPage({ memory: written.memory });
  const [download] = await Promise.all([p.page.waitForEvent('download'), command(p.page, 'kMenuBackUpCard')]);
  assert.equal(download.suggestedFilename(), texts.kWebBackupName);
  const chunks = [];
  for await (const chunk of await download.createReadStream()) {
    chunks.push(chunk);
  }
  const backup = Buffer.concat(chunks);
  await p.context.close();

  const fresh = await boxPage();
  fresh.page.once('filechooser', (chooser) => chooser.setFiles({ name: 'card.tcb', mimeType: 'application/octet-stream', buffer: backup }));
  const said = await command(fresh.page, 'kMenuRestoreCard', [texts.kWebYes]);
  assert.deepEqual(said, [texts.kConfirmRestore, texts.kRestoreDone]);
  assert.deepEqual(await cardMemory(fresh.page), written.memory);
  assert.deepEqual(await command(fresh.page, 'kMenuAbout'), ['2.1 | 4 Kbit']);
  await fresh.context.close();
});

test('leaving the page during a card operation asks first', async () => {
  const p = await boxPage({ faults: { lateEvery: 3, lateDelay: 700 } });
  await p.dropFile(example.bytes, 'mine.vrz');
  // A press of the user's own: Chromium asks before unload only on a page used so.
  await p.page.locator('.socket[data-socket="0"]').click();
  const running = command(p.page, 'kMenuWriteCard', [texts.kWebYes]);
  await p.page.waitForSelector('dialog.card-progress');
  const asked = new Promise((done) => p.page.once('dialog', async (d) => { done(d.type()); await d.dismiss(); }));
  await p.page.close({ runBeforeUnload: true });
  assert.equal(await asked, 'beforeunload');
  assert.deepEqual(await running, [texts.kConfirmWriteCard, texts.kWriteCardDone]);
  assert.deepEqual(await cardMemory(p.page), written.memory);
  await p.context.close();
});

test('the ports are chosen by name, kept, and followed as they go and come back', async () => {
  const p = await boxPage();
  await p.dropFile(example.bytes, 'mine.vrz');
  // Nothing answers on the other device: the desktop's message, and the card is untouched.
  await p.page.evaluate(() => {
    localStorage.setItem('trimbelo.midi.input', 'Other');
    localStorage.setItem('trimbelo.midi.output', 'Other');
  });
  const failed = await command(p.page, 'kMenuWriteCard', [texts.kWebYes]);
  assert.equal(failed.at(-1), withHelp(texts.kUnableToCommunicate));
  assert.equal(await p.page.evaluate(() => window.__midiTest.sent), 0);
  // Chosen in the ports dialog: kept in the browser's storage by name.
  await p.page.locator('.menu-drop > button').click();
  await p.page.getByRole('button', { name: texts.kWebMidiPorts }).click();
  await p.page.getByLabel(plain('kMenuInput')).selectOption('Trimbelo');
  await p.page.getByLabel(plain('kMenuOutput'), { exact: true }).selectOption('Trimbelo');
  await p.page.getByRole('dialog').getByRole('button', { name: texts.kOk }).click();
  // The dialog's close event comes a task after the press.
  await p.page.waitForFunction(() => localStorage.getItem('trimbelo.midi.input') === 'Trimbelo');
  assert.equal(await p.page.evaluate(() => localStorage.getItem('trimbelo.midi.output')), 'Trimbelo');
  await p.page.evaluate(() => { window.__midiTest.unplug(); window.__midiTest.plugIn(); });
  assert.equal(await p.page.locator('.status-line').innerText(), fillText(texts.kDeviceBack, 'Trimbelo'));
  assert.deepEqual(await command(p.page, 'kMenuWriteCard', [texts.kWebYes]), [texts.kConfirmWriteCard, texts.kWriteCardDone]);
  assert.deepEqual(await cardMemory(p.page), written.memory);
  await p.context.close();
});
