// The browser tests' set-up: the built page on a local server of its own, Debian's
// Chromium headless through playwright-core, a fresh profile for each page.
import { chromium } from 'playwright-core';
import { resolve } from 'node:path';
import { serve } from '../../web/serve.mjs';

export const pageDir = resolve(process.env.TRIMBELO_PAGE_DIR ?? 'build/web-page');
const chromiumPath = process.env.TRIMBELO_CHROMIUM ?? '/usr/bin/chromium';

export async function startBrowser() {
  const server = await serve(pageDir, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: chromiumPath, headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
  });
  return {
    url, browser,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
    },
  };
}

// A page of the app, ready to use; the File System Access picker taken away, so that
// Save goes the download path.
export async function openApp(env, { width = 1280, height = 800, context } = {}) {
  const ctx = context ?? await env.browser.newContext({ viewport: { width, height }, acceptDownloads: true });
  const page = await ctx.newPage();
  await page.addInitScript(() => { delete window.showSaveFilePicker; });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e));
  await page.goto(env.url);
  await page.waitForSelector('html[data-ready="true"]');
  return { page, context: ctx, errors };
}

// Save through the page's Save button; the bytes the download carried.
export async function saveBytes(page) {
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.getByRole('button', { name: 'Save', exact: true }).click(),
  ]);
  const stream = await download.createReadStream();
  const chunks = [];
  for await (const chunk of stream) {
    chunks.push(chunk);
  }
  return { bytes: [...Buffer.concat(chunks)], name: download.suggestedFilename() };
}
