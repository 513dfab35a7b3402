// axe-core on the page and on every dialog of this issue: no violations (WCAG 2.1 A and
// AA, best practices), at the desktop size and at 200 % zoom's width.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { startBrowser, openApp } from './support.mjs';
import { core } from './nodeCore.mjs';

const examples = core.examples();

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
let env;
before(async () => { env = await startBrowser(); });
after(async () => { await env.close(); });

async function violations(page) {
  await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] },
    });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}

const kinds = [['None', null], ['Chord Builder', 3], ['Drum Configuration', 9], ['Digital Output', 5],
  ['Scale Selection', 8], ['Controller Configuration', 12], ['Multiple Chords', 10], ['User Defined Sequence', 11]];

test('no violations on the page, every editor page and every dialog', async () => {
  for (const size of [{ width: 1280, height: 800 }, { width: 640, height: 400 }]) {
    const { page, context } = await openApp(env, size);
    const found = {};
    const check = async (name) => { found[name] = await violations(page); };
    await check('page');
    for (const [kind, socket] of kinds) {
      if (socket !== null) {
        await page.locator(`.socket[data-socket="${socket}"]`).click();
      }
      await page.selectOption('#function-list', { label: kind });
      await check(kind);
      if (await page.getByRole('button', { name: 'Advanced Properties' }).count()) {
        await page.getByRole('button', { name: 'Advanced Properties' }).click();
        await check(`${kind} advanced`);
        await page.keyboard.press('Escape');
      }
    }
    // A refusal's message.
    await page.locator('.socket[data-socket="9"]').click();
    await page.selectOption('#function-list', { label: 'Digital Output' });
    await check('message');
    await page.keyboard.press('Escape');
    await page.getByRole('button', { name: 'Open Example' }).click();
    await check('examples');
    await page.keyboard.press('Escape');
    await page.locator('.socket[data-socket="2"]').click();
    await page.selectOption('#function-list', { label: 'Drum Configuration' });
    await page.getByRole('button', { name: 'Apply', exact: true }).click();
    await page.getByRole('button', { name: 'New' }).click();
    await check('ask to save');
    await page.keyboard.press('Escape');
    await page.getByRole('button', { name: 'Edit Configuration Description' }).click();
    await check('description');
    await page.keyboard.press('Escape');
    await page.getByRole('button', { name: 'Program Map...' }).click();
    await check('program map');
    await page.keyboard.press('Escape');
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'),
      page.getByRole('button', { name: 'Compare With...' }).click()]);
    await chooser.setFiles({ name: 'other.vrz', mimeType: 'application/octet-stream', buffer: Buffer.from(examples[5].bytes) });
    await page.locator('.compare-report').waitFor();
    await check('compare');
    await page.keyboard.press('Escape');
    await page.keyboard.press('F1');
    await page.waitForSelector('.help-panel:not([hidden])');
    await check('help');
    for (const [name, list] of Object.entries(found)) {
      assert.deepEqual(list, [], `${size.width}x${size.height} ${name}`);
    }
    await context.close();
  }
});
