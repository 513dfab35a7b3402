// Offline and installable: once the page has been loaded, a reload with the server
// stopped still shows it and opens an example (the service worker's cache); a new build
// served is taken on the next visit; the manifest names the app and its icons.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from '../../web/serve.mjs';
import { pageDir } from './support.mjs';
import { core } from './nodeCore.mjs';

const texts = core.texts();

async function ready(page) {
  await page.waitForSelector('html[data-ready="true"]');
  // The worker has taken the page over (its files are cached by then).
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
}

// The caches' names once they have stopped changing (at most 20 s).
async function cachesOnceSettled(page) {
  let keys = [];
  for (let i = 0; i < 100; i += 1) {
    keys = await page.evaluate(() => caches.keys());
    if (keys.length === 1 && keys[0] === 'trimbelo-newbuild') {
      break;
    }
    await page.waitForTimeout(200);
  }
  return keys;
}

test('with the server stopped a reload shows the page and opens an example; a new build is taken', { timeout: 180000 }, async () => {
  // A copy of the built page, so that a "new build" can be served from it.
  const site = mkdtempSync(join(tmpdir(), 'trimbelo-offline-'));
  cpSync(pageDir, site, { recursive: true });
  const browser = await chromium.launch({
    executablePath: process.env.TRIMBELO_CHROMIUM ?? '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
  });
  let server = await serve(site, 0);
  const port = server.address().port;
  const url = `http://127.0.0.1:${port}/`;
  try {
    const context = await browser.newContext({ acceptDownloads: true });
    const page = await context.newPage();
    await page.goto(url);
    await ready(page);

    const manifest = await (await page.request.get(`${url}manifest.webmanifest`)).json();
    assert.equal(manifest.name, texts.kAppTitle);
    assert.deepEqual(manifest.icons.map((i) => i.sizes), ['128x128', '256x256']);
    for (const icon of manifest.icons) {
      assert.equal((await page.request.get(new URL(icon.src, url).href)).status(), 200);
    }

    await new Promise((done) => server.close(done));
    server = null;
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await page.getByRole('button', { name: 'Open Example' }).click();
    await page.getByRole('dialog').getByRole('listbox').selectOption({ index: 0 });
    await page.getByRole('dialog').getByRole('button', { name: texts.kWebOpenButton }).click();
    const example = new core.Document();
    example.load(core.examples()[0].bytes);
    await page.waitForFunction((text) => document.querySelector('.socket[data-socket="0"]')
      .getAttribute('aria-description') === text, example.sockets()[0].description);
    example.delete();
    // The help too.
    await page.keyboard.press('F1');
    await page.waitForSelector('.help-panel:not([hidden]) iframe');
    const help = page.frameLocator('.help-panel iframe');
    assert.ok((await help.locator('body').innerText()).length > 100);

    // A new build served on the same address: its sw.js differs, the next visits take it.
    const sw = join(site, 'sw.js');
    writeFileSync(sw, readFileSync(sw, 'utf8').replace(/trimbelo-[0-9a-f]+/, 'trimbelo-newbuild'));
    const index = join(site, 'index.html');
    writeFileSync(index, readFileSync(index, 'utf8').replace('<title>', '<meta name="build" content="new"><title>'));
    server = await serve(site, port);
    await page.reload();
    // The old cache goes once the new worker has taken over.
    assert.deepEqual(await cachesOnceSettled(page), ['trimbelo-newbuild']);
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    assert.equal(await page.locator('meta[name="build"]').getAttribute('content'), 'new');
    await context.close();
  } finally {
    await browser.close();
    if (server) {
      await new Promise((done) => server.close(done));
    }
    rmSync(site, { recursive: true, force: true });
  }
});
