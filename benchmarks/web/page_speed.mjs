// The web page's speed in Debian's Chromium, one run: navigation to an interactive page
// (empty cache, the service worker not yet installed, the local server), a socket click to its page drawn,
// a piano key press's handler time and input to next paint. Prints each figure beside its
// goal; a figure is reported, never asserted (others build on this machine meanwhile).
//   node benchmarks/web/page_speed.mjs   (the page built: npm run build)
import { startBrowser, openApp } from '../../tests/web/support.mjs';

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
};
const median = (values) => percentile(values, 50);

// In the page: for each input event of type, its timeStamp, the time its handlers took
// (from the first capture listener to the last bubbling one) and when the next frame after
// it was painted (a task queued from the next animation frame: after its paint).
function installProbe(type) {
  const probe = [];
  window.__probe = probe;
  window.addEventListener(type, (e) => {
    const entry = { input: e.timeStamp, start: performance.now() };
    probe.push(entry);
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => { entry.painted = performance.now(); };
      channel.port2.postMessage(0);
    });
  }, { capture: true });
  window.addEventListener(type, () => {
    probe.at(-1).end = performance.now();
  });
}

const env = await startBrowser();
const results = [];

// 1. Navigation to interactive, five fresh contexts (empty cache each).
const loads = [];
for (let i = 0; i < 5; i += 1) {
  const { page, context } = await openApp(env);
  loads.push(await page.evaluate(() => performance.getEntriesByName('trimbelo-interactive')[0].startTime));
  await context.close();
}
results.push(['navigation to interactive (median of 5, ms)', median(loads), 1000]);

const { page, context } = await openApp(env);
// The example with every kind of function, so that the clicks draw every page.
await page.getByRole('button', { name: 'Open Example' }).click();
await page.keyboard.press('End');
await page.keyboard.press('Enter');
await page.evaluate(installProbe, 'click');
const sockets = [];
for (let round = 0; round < 3; round += 1) {
  for (let s = 0; s < 16; s += 1) {
    await page.locator(`.socket[data-socket="${s}"]`).click();
    await page.waitForFunction(() => window.__probe.at(-1)?.painted !== undefined);
  }
}
const clicks = await page.evaluate(() => window.__probe);
const drawn = clicks.map((e) => e.painted - e.input);
results.push(['socket click to its page drawn (median, ms)', median(drawn), 50]);
results.push(['socket click to its page drawn (95th percentile, ms)', percentile(drawn, 95), 50]);

// 3. Piano key presses on the chord page.
await page.locator('.socket[data-socket="3"]').click();
await page.selectOption('#function-list', { label: 'Chord Builder' });
await page.evaluate(installProbe, 'pointerdown');
// The browser's own Event Timing beside the probe: it reports events of 16 ms or more
// (input to next paint, in 8 ms steps) with their handlers' processing time.
await page.evaluate(() => {
  window.__timing = [];
  const since = performance.now();
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) {
      if (e.name === 'pointerdown' && e.startTime >= since) {
        window.__timing.push({ processing: e.processingEnd - e.processingStart, duration: e.duration });
      }
    }
  }).observe({ type: 'event', durationThreshold: 16, buffered: true });
});
const frame = await page.evaluate(() => new Promise((done) => {
  const times = [];
  const step = (t) => { times.push(t); if (times.length < 31) requestAnimationFrame(step); else done((times[30] - times[0]) / 30); };
  requestAnimationFrame(step);
}));
for (let i = 0; i < 60; i += 1) {
  const key = page.locator(`[data-note="${60 + (i % 12)}"]`);
  const box = await key.boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height - 10);
  await page.mouse.down();
  await page.mouse.up();
  await page.waitForFunction(() => window.__probe.at(-1)?.painted !== undefined);
}
const presses = await page.evaluate(() => window.__probe);
const handler = presses.map((e) => e.end - e.start);
const nextPaint = presses.map((e) => e.painted - e.input);
results.push(['key press: handler and render work (95th percentile, ms)', percentile(handler, 95), 4]);
results.push(['key press: input to next paint (95th percentile, ms)', percentile(nextPaint, 95), frame + 8]);
results.push(['  (one frame here, ms)', frame, null]);
await page.waitForTimeout(200);
const timing = await page.evaluate(() => window.__timing);
if (timing.length > 0) {
  results.push([`  Event Timing: presses reported (>= 16 ms) of ${presses.length}`, timing.length, null]);
  results.push(['  Event Timing: processing time (95th percentile, ms)', percentile(timing.map((e) => e.processing), 95), 4]);
  results.push(['  Event Timing: duration (95th percentile, ms)', percentile(timing.map((e) => e.duration), 95), frame + 8]);
}
await context.close();
await env.close();

for (const [name, value, goal] of results) {
  const verdict = goal === null ? '' : value <= goal ? `goal <= ${goal.toFixed(1)}: met` : `goal <= ${goal.toFixed(1)}: NOT met`;
  console.log(`${name.padEnd(58)} ${value.toFixed(2).padStart(8)}  ${verdict}`);
}
