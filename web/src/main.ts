import './style.css';
import iconUrl from '../../resources/icons/blent-32.png';
import { loadCore } from './core';
import { setTexts, t } from './texts';
import { App } from './app';
import * as synth from './synth';

const icon = document.querySelector<HTMLLinkElement>('link[rel="icon"]');
if (icon) {
  icon.href = iconUrl;
}
const root = document.getElementById('app')!;
const loading = document.getElementById('loading')!;
loading.textContent = 'Loading...';

try {
  const core = await loadCore();
  setTexts(core.texts());
  loading.textContent = t('kWebLoading');
  const app = new App(core, root);
  document.documentElement.dataset.ready = 'true';
  performance.mark('trimbelo-interactive');
  (window as unknown as { trimbelo: unknown }).trimbelo = { core, app, synth };
  // Offline from here on: the service worker keeps this build's files (not in the dev server).
  if ('serviceWorker' in navigator && import.meta.env.PROD) {
    navigator.serviceWorker.register('./sw.js').catch((e: unknown) => console.warn(e));
  }
  await app.start();
} catch (e) {
  loading.textContent = 'This browser cannot run the configuration builder (it needs WebAssembly with exceptions).';
  console.error(e);
}
