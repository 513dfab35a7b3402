// Screenshots of every page and dialog of the web configurator at 1280 x 800 and
// 800 x 1280, and the first at 200 % zoom (640 x 400 CSS pixels on 1280 x 800), for a
// person to look at: node tests/web/screenshots.mjs [FOLDER]
// (default build/web-screenshots). The page must be built (npm run build).
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { startBrowser, openApp } from './support.mjs';
import { core } from './nodeCore.mjs';

// A configuration to compare with: socket 1 a chord, as the examples' first socket is not.
const otherBytes = (() => {
  const doc = new core.Document();
  const editor = new core.Editor(doc);
  editor.selectSocket(0);
  editor.changeKind(3);
  editor.apply();
  const bytes = doc.toBytes();
  editor.delete();
  doc.delete();
  return bytes;
})();
const folder = resolve(process.argv[2] ?? 'build/web-screenshots');
mkdirSync(folder, { recursive: true });
const env = await startBrowser();
const shots = [
  ['main', async () => {}],
  ['none', async (page) => page.locator('.socket[data-socket="0"]').click()],
  ['chord', async (page) => {
    await page.locator('.socket[data-socket="3"]').click();
    await page.selectOption('#function-list', { label: 'Chord Builder' });
    await page.locator('[data-note="60"]').focus();
  }],
  ['chord-advanced', async (page) => page.getByRole('button', { name: 'Advanced Properties' }).click()],
  ['drum', async (page) => {
    await page.keyboard.press('Escape');
    await page.locator('.socket[data-socket="9"]').click();
    await page.selectOption('#function-list', { label: 'Drum Configuration' });
  }],
  ['drum-advanced', async (page) => page.getByRole('button', { name: 'Advanced Properties' }).click()],
  ['digital-output', async (page) => {
    await page.keyboard.press('Escape');
    await page.locator('.socket[data-socket="5"]').click();
    await page.selectOption('#function-list', { label: 'Digital Output' });
    await page.getByRole('button', { name: 'Channel: 10', exact: true }).click();
  }],
  ['refusal', async (page) => {
    await page.locator('.socket[data-socket="10"]').click();
    await page.selectOption('#function-list', { label: 'Digital Output' });
  }],
  ['examples', async (page) => {
    await page.keyboard.press('Escape');
    await page.getByRole('button', { name: 'Open Example' }).click();
  }],
  ['example-open', async (page) => page.keyboard.press('Enter')],
  ['help', async (page) => page.keyboard.press('F1')],
  ...editorShots(),
];

// The scale, controller, multiple chords and user sequence pages and their dialogs.
function editorShots() {
  const choose = (socket, kind) => async (page) => {
    await page.keyboard.press('Escape');
    await page.getByRole('button', { name: 'New' }).click();
    const no = page.getByRole('button', { name: 'No', exact: true });
    if (await no.count()) {
      await no.click();
    }
    await page.locator(`.socket[data-socket="${socket}"]`).click();
    await page.selectOption('#function-list', { label: kind });
  };
  const advanced = async (page) => page.getByRole('button', { name: 'Advanced Properties' }).click();
  return [
    ['scale', choose(8, 'Scale Selection')],
    ['scale-advanced', advanced],
    ['controller', choose(12, 'Controller Configuration')],
    ['multiple-chords', choose(10, 'Multiple Chords')],
    ['multiple-chords-advanced', advanced],
    ['user-sequence', async (page) => {
      await choose(11, 'User Defined Sequence')(page);
      await page.getByRole('listbox', { name: 'Notes' }).selectOption({ index: 1 });
    }],
    ['user-sequence-advanced', advanced],
    ['description', async (page) => {
      await page.keyboard.press('Escape');
      await page.getByRole('button', { name: 'Edit Configuration Description' }).click();
    }],
    ['program-map', async (page) => {
      await page.keyboard.press('Escape');
      await page.getByRole('button', { name: 'Program Map...' }).click();
    }],
    ['compare', async (page) => {
      await page.keyboard.press('Escape');
      const [chooser] = await Promise.all([page.waitForEvent('filechooser'),
        page.getByRole('button', { name: 'Compare With...' }).click()]);
      await chooser.setFiles({ name: 'other.vrz', mimeType: 'application/octet-stream', buffer: Buffer.from(otherBytes) });
      await page.locator('.compare-report').waitFor();
    }],
    // The printout as it goes to paper (the browser's print dialog itself stubbed).
    ['printout', async (page) => {
      await page.keyboard.press('Escape');
      await page.evaluate(() => { window.print = () => {}; });
      await page.getByRole('button', { name: 'Print Configuration Description' }).click();
      await page.emulateMedia({ media: 'print' });
    }],
  ];
}
for (const [width, height, scale] of [[1280, 800, 1], [800, 1280, 1], [640, 400, 2]]) {
  const context = await env.browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale });
  const { page } = await openApp(env, { context });
  for (const [name, action] of shots) {
    await action(page);
    await page.waitForTimeout(50);
    const file = join(folder, `${name}-${width}x${height}${scale > 1 ? '-zoom200' : ''}.png`);
    await page.screenshot({ path: file });
    console.log(file);
  }
  await context.close();
}
await env.close();
