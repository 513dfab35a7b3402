// Audition in the page: the bytes the editors' keys and the Audition dialog send to the
// audition output are the desktop's (AuditionSessionTest's and the chord page's), in the
// order they go out; the synthesiser in the page renders them (offline) with sound where
// notes play and silence where none do; the dialog passes axe-core.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { createRequire } from 'node:module';
import { startBrowser, openApp } from './support.mjs';

const wasmDir = process.env.TRIMBELO_WASM_DIR ?? 'build/wasm/web';
const { default: createTrimbeloCore } = await import(resolve(wasmDir, 'trimbelo-core.js'));
const core = await createTrimbeloCore({ wasmBinary: readFileSync(resolve(wasmDir, 'trimbelo-core.wasm')) });
const texts = core.texts();
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const chordName = core.editorKinds().find((k) => k.code === 3).name;
const drumName = core.editorKinds().find((k) => k.code === 6).name;

const ALL_NOTES_OFF = Array.from({ length: 16 }, (_, c) => [0xB0 + c, 0x7B, 0x00]).flat();
const NEW_CHORD = [0x30, 0x3C, 0x40, 0x43, 0x48];
const chordMessages = (status, notes) => notes.flatMap((n) => [status, n, 0x64]);

let env;
before(async () => { env = await startBrowser(); });
after(async () => { await env.close(); });

// The page's audition output sent to a recorder instead of its synthesiser.
async function recording(page) {
  await page.evaluate(() => {
    window.sent = [];
    window.trimbelo.app.audition.use({ send() {} });
    window.trimbelo.app.audition.tap((bytes, time) => window.sent.push({ bytes: [...bytes], time }));
  });
}
const takeSent = (page) => page.evaluate(() => window.sent.splice(0).map((s) => s.bytes).flat());

// The mouse held on a key (near its foot, where only that key is) and let go.
async function keyDown(page, note) {
  const key = page.locator(`[data-note="${note}"]`);
  await key.scrollIntoViewIfNeeded();
  const box = await key.boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height - 10);
  await page.mouse.down();
}

async function chordOnSocket4(page) {
  await page.locator('.socket[data-socket="3"]').click();
  await page.selectOption('#function-list', { label: chordName });
}

test('the chord keys and the Audition dialog send the desktop\'s bytes', async () => {
  const { page, context, errors } = await openApp(env);
  await recording(page);
  await chordOnSocket4(page);
  // The press sounds the new chord with the key, the release ends it (the chord page).
  await keyDown(page, 62);
  assert.deepEqual(await takeSent(page), chordMessages(0x90, [...NEW_CHORD, 0x3E]));
  await page.mouse.up();
  assert.deepEqual(await takeSent(page), chordMessages(0x80, [...NEW_CHORD, 0x3E]));
  await page.getByRole('button', { name: texts.kCancel, exact: true }).click();
  await page.selectOption('#function-list', { label: chordName });
  await takeSent(page);

  await page.getByRole('button', { name: texts.kAuditionButton, exact: true }).click();
  const dialog = page.getByRole('dialog', { name: texts.kAuditionTitle });
  await dialog.waitFor();
  assert.deepEqual(await takeSent(page), ALL_NOTES_OFF, 'the set-up of a new configuration');
  const slider = dialog.getByRole('slider', { name: texts.kAuditionStimulus });
  await slider.fill('40');
  assert.deepEqual(await takeSent(page), chordMessages(0x90, NEW_CHORD), 'falling below 50 % sounds it');
  await slider.fill('30');
  assert.deepEqual(await takeSent(page), [], 'already sounding');
  await slider.fill('100');
  assert.deepEqual(await takeSent(page), chordMessages(0x80, NEW_CHORD));

  await page.evaluate(axeSource);
  const axe = await page.evaluate(async () => {
    const r = await window.axe.run(document, { runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] });
    return r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`);
  });
  assert.deepEqual(axe, []);

  await page.keyboard.press('Escape');
  await dialog.waitFor({ state: 'detached' });
  assert.deepEqual(await takeSent(page), ALL_NOTES_OFF, 'closing silences through All Notes Off');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a time-out set in Advanced ends the auditioned chord on the page\'s clock', async () => {
  const { page, context } = await openApp(env);
  await recording(page);
  await chordOnSocket4(page);
  await page.getByRole('button', { name: texts.kAdvancedProperties, exact: true }).click();
  const advanced = page.getByRole('dialog');
  await advanced.getByRole('checkbox', { name: texts.kTimeoutOn }).check();
  await advanced.getByRole('slider', { name: texts.kTimeoutGroup }).fill('3');
  await advanced.getByRole('button', { name: texts.kCloseButton.replace('&', ''), exact: true }).click();
  await page.getByRole('button', { name: texts.kAuditionButton, exact: true }).click();
  const dialog = page.getByRole('dialog', { name: texts.kAuditionTitle });
  await dialog.getByRole('slider').fill('10');
  const on = await page.evaluate(() => window.sent.at(-1));
  assert.deepEqual(on.bytes, chordMessages(0x90, NEW_CHORD));
  await page.waitForFunction(() => window.sent.at(-1).bytes[0] === 0x80, null, { timeout: 5000 });
  const off = await page.evaluate(() => window.sent.at(-1));
  assert.deepEqual(off.bytes, chordMessages(0x80, NEW_CHORD));
  // The timer's period is the editor's 1500 ms (a browser's timers are never early).
  assert.ok(off.time - on.time >= 1500, `${off.time - on.time} ms`);
  await context.close();
});

test('drum keys sound their note on release, at the velocity shown', async () => {
  const { page, context } = await openApp(env);
  await recording(page);
  await page.locator('.socket[data-socket="9"]').click();
  await page.selectOption('#function-list', { label: drumName });
  await keyDown(page, 38);
  assert.deepEqual(await takeSent(page), [], 'the drum sounds on release');
  await page.mouse.up();
  assert.deepEqual(await takeSent(page), [0x99, 38, 100]);
  assert.equal(await page.getByRole('button', { name: texts.kAuditionButton, exact: true }).isVisible(), true);
  await context.close();
});

test('the synthesiser in the page renders an audition: sound where notes play, silence elsewhere', async () => {
  const { page, context, errors } = await openApp(env);
  const result = await page.evaluate(async ({ on, off }) => {
    const { synth } = window.trimbelo;
    const rate = 48000;
    const ctx = new OfflineAudioContext(2, rate * 3, rate);
    const sf = await synth.fetchWithProgress(synth.kSoundFontUrl, () => {});
    const s = await synth.startSynth(ctx, sf);
    const play = async (bytes) => {
      synth.playMessage(s, Uint8Array.from(bytes));
      // A round trip through the worklet's port: the messages before it have arrived.
      await s.getSFontBankOffset(1);
    };
    const at = (seconds, bytes) => ctx.suspend(seconds).then(async () => {
      for (let i = 0; i < bytes.length; i += 3) {
        await play(bytes.slice(i, i + 3));
      }
      await ctx.resume();
    });
    void at(0.5, on);
    void at(1.0, off);
    const rendered = ctx.startRendering();
    const buffer = await rendered;
    const data = buffer.getChannelData(0);
    const peak = (from, to) => {
      let p = 0;
      for (let i = Math.floor(from * rate); i < Math.floor(to * rate); i += 1) {
        p = Math.max(p, Math.abs(data[i]));
      }
      return p;
    };
    return { before: peak(0, 0.5), during: peak(0.55, 1.0), after: peak(2.7, 3.0) };
  }, { on: chordMessages(0x90, NEW_CHORD), off: ALL_NOTES_OFF });
  assert.ok(result.before < 1e-4, `silent before the first note: peak ${result.before}`);
  assert.ok(result.during > 0.01, `sounding: peak ${result.during}`);
  assert.ok(result.after < 1e-3, `silent after All Notes Off: peak ${result.after}`);
  assert.deepEqual(errors, []);
  await context.close();
});
