// The synthesiser in the page, one run in Debian's Chromium: from a piano key press (the
// event's time) to the first render quantum with sound in the AudioWorklet, measured inside
// the worklet by the latency probe (web/synth/probe.js) on the wall clock both share, with
// the context's baseLatency and outputLatency as the browser reports them (there is no
// sound hardware here to measure the rest). Reported beside its goal, never asserted.
//   node benchmarks/web/synth_latency.mjs   (the page built: npm run build)
import { startBrowser, openApp } from '../../tests/web/support.mjs';

const kPresses = 8;
const env = await startBrowser();
try {
  const { page } = await openApp(env);
  await page.locator('.socket[data-socket="3"]').click();
  await page.selectOption('#function-list', { value: '3' });
  await page.evaluate(() => {
    const { app, synth } = window.trimbelo;
    window.heard = [];
    window.pressed = [];
    window.pageSynth = new synth.PageSynth((w) => window.heard.push(w));
    app.audition.use(window.pageSynth);
    document.addEventListener('pointerdown', (e) => window.pressed.push(performance.timeOrigin + e.timeStamp), { capture: true });
  });
  const key = page.locator('[data-note="62"]');
  await key.scrollIntoViewIfNeeded();
  const box = await key.boundingBox();
  const press = async () => {
    await page.mouse.move(box.x + box.width / 2, box.y + box.height - 10);
    await page.mouse.down();
    await page.waitForTimeout(300);
    await page.mouse.up();
    // The release's tail dies away: the next press starts from silence.
    await page.waitForTimeout(2500);
  };
  // The first press starts the synthesiser (a user gesture, as the browser wants).
  await press();
  await page.waitForFunction(() => window.pageSynth.loaded(), null, { timeout: 30000 });
  await page.evaluate(() => { window.heard = []; window.pressed = []; });
  for (let i = 0; i < kPresses; i += 1) {
    await press();
  }
  const result = await page.evaluate(() => ({
    pressed: window.pressed, heard: window.heard, latency: window.pageSynth.latency(),
    state: window.pageSynth.context?.state,
  }));
  const delays = result.pressed.map((p) => {
    const h = result.heard.find((w) => w >= p - 1);
    return h === undefined ? null : h - p;
  });
  const got = delays.filter((d) => d !== null).sort((a, b) => a - b);
  const median = got[Math.floor(got.length / 2)];
  const worst = got.at(-1);
  console.log(`synth: key press -> first sounding render quantum in the worklet (goal <= 20 ms): median ${median?.toFixed(1)} ms, worst ${worst?.toFixed(1)} ms of ${got.length}/${kPresses} heard`);
  console.log(`synth: baseLatency ${(result.latency?.base * 1000).toFixed(1)} ms, outputLatency ${(result.latency?.output * 1000).toFixed(1)} ms (as the browser reports them)`);
} finally {
  await env.close();
}
