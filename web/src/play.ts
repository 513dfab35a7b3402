// The Play window: the whole configuration played as the box plays it, through the core's
// player on the page's clock. Switched sockets are buttons (held: on; keys 1-8 the same),
// proportional ones sliders 0-127; Escape is All Notes Off; Record keeps what goes out and
// Save Performance As writes it as the desktop's Standard MIDI File.
import { h, newId } from './dom';
import { openDialog, showMessage, showMessages } from './dialogs';
import { download } from './files';
import { fill, plain, t } from './texts';
import type { Document, TrimbeloCore } from './core';
import type { MidiSink } from './midiSink';

const kSwitched = 8;

export async function runPlayWindow(core: TrimbeloCore, doc: Document, output: MidiSink, now: () => number = () => performance.now()): Promise<void> {
  const recorder = new core.Recorder(doc);
  const player = new core.Player(doc, now, (bytes, time) => {
    output.send(bytes, time);
    if (recorder.isRecording()) {
      recorder.add(time, bytes);
    }
  });
  const started = player.start();
  if (!started.ok) {
    await showMessages(started.messages);
    player.delete();
    recorder.delete();
    return;
  }
  const sockets = doc.sockets();
  const buttons: HTMLButtonElement[] = [];
  const sliders: HTMLInputElement[] = [];
  const levels: HTMLOutputElement[] = [];
  let timer: ReturnType<typeof setTimeout> | null = null;
  let open = true;

  // Lamps and levels from the player; its next time-out on a timer of its own.
  const refresh = () => {
    const state = player.state();
    buttons.forEach((b, n) => b.classList.toggle('lit', state.lit[n]));
    sliders.forEach((s, n) => {
      s.closest('.play-proportional')?.classList.toggle('lit', state.lit[kSwitched + n]);
      levels[n].value = String(state.levels[kSwitched + n]);
    });
    if (timer !== null) {
      clearTimeout(timer);
      timer = null;
    }
    if (open && state.nextDeadline !== null) {
      timer = setTimeout(() => { player.poll(); refresh(); }, Math.max(0, Math.ceil(state.nextDeadline - now())));
    }
  };
  const setLevel = (socket: number, level: number) => {
    if (open) {
      player.setLevel(socket, level);
      refresh();
    }
  };
  const hold = (n: number, down: boolean) => {
    if (buttons[n].classList.contains('down') !== down) {
      buttons[n].classList.toggle('down', down);
      buttons[n].setAttribute('aria-pressed', String(down));
      setLevel(n, down ? 127 : 0);
    }
  };

  const panel = h('div', { class: 'play-panel' });
  for (let n = 0; n < kSwitched; n += 1) {
    const sw = sockets[n];
    const button = h('button', {
      type: 'button', class: 'play-switched', 'aria-pressed': 'false', 'aria-keyshortcuts': String(n + 1),
      title: sw.description, 'aria-description': sw.description,
    }, h('span', { class: 'play-number', 'aria-hidden': 'true' }, String(n + 1)), h('span', {}, sw.name), ' ',
    h('span', { class: 'play-key' }, fill('kPlaySocketKey', [n + 1])));
    button.addEventListener('pointerdown', (e) => { button.setPointerCapture(e.pointerId); hold(n, true); });
    button.addEventListener('pointerup', () => hold(n, false));
    button.addEventListener('pointercancel', () => hold(n, false));
    button.addEventListener('keydown', (e) => {
      if ((e.key === ' ' || e.key === 'Enter') && !e.repeat) { e.preventDefault(); hold(n, true); }
    });
    button.addEventListener('keyup', (e) => { if (e.key === ' ' || e.key === 'Enter') { hold(n, false); } });
    button.addEventListener('blur', () => hold(n, false));
    buttons.push(button);

    const pr = sockets[kSwitched + n];
    const id = newId('play-level');
    const slider = h('input', { type: 'range', id, min: 0, max: 127, step: 1, value: 0, class: 'play-slider', 'aria-label': pr.name, title: pr.description, 'aria-description': pr.description });
    slider.addEventListener('input', () => setLevel(kSwitched + n, Number(slider.value)));
    sliders.push(slider);
    const level = h('output', { for: id, class: 'play-level' }, '0');
    levels.push(level);
    panel.append(h('div', { class: 'play-column' }, button,
      h('p', { class: 'play-description' }, sw.description),
      h('div', { class: 'play-proportional' }, slider, h('span', { class: 'play-name' }, pr.name), level),
      h('p', { class: 'play-description' }, pr.description)));
  }

  const status = h('span', { class: 'play-status', role: 'status' });
  const record = h('button', { type: 'button', class: 'play-record', 'aria-pressed': 'false' }, plain('kPlayRecord'));
  const toggleRecording = () => {
    if (recorder.isRecording()) {
      recorder.end(now());
      status.textContent = fill('kPlayRecorded', [recorder.length().toFixed(1)]);
    } else {
      recorder.begin(now());
      status.textContent = t('kPlayRecording');
    }
    record.setAttribute('aria-pressed', String(recorder.isRecording()));
    record.textContent = plain(recorder.isRecording() ? 'kPlayStop' : 'kPlayRecord');
  };
  record.addEventListener('click', toggleRecording);
  const save = h('button', {
    type: 'button', class: 'play-save',
    onclick: () => {
      if (recorder.isRecording()) {
        toggleRecording();
      }
      if (recorder.isEmpty()) {
        void showMessage({ text: t('kPlayNothingRecorded'), caption: t('kPlayTitle'), icon: 'information' });
        return;
      }
      download(recorder.midiFile(), 'performance.mid');
    },
  }, plain('kPlaySaveAs'));
  const notesOff = h('button', { type: 'button', class: 'play-notes-off', 'aria-keyshortcuts': 'Escape', title: 'Esc', onclick: () => { player.allNotesOff(); refresh(); } }, plain('kPlayAllNotesOff'));
  const row = h('div', { class: 'play-buttons' }, notesOff, record, save, status);

  const { dialog, done } = openDialog(t('kPlayTitle'), [panel, row],
    [{ text: plain('kPlayClose'), answer: 'ok', primary: true }], 'play-menu.html', 'play-window', 'ok');
  // Escape silences, as the desktop's; the window closes only from Close.
  dialog.addEventListener('cancel', (e) => { e.preventDefault(); player.allNotesOff(); refresh(); });
  dialog.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') {
      // Taken here: a cancel the browser lets through would close the window.
      e.preventDefault();
      player.allNotesOff();
      refresh();
      return;
    }
    const n = Number(e.key) - 1;
    if (e.key.length === 1 && n >= 0 && n < kSwitched && !e.ctrlKey && !e.altKey && !e.metaKey) {
      e.preventDefault();
      if (!e.repeat) { hold(n, true); }
    }
  });
  dialog.addEventListener('keyup', (e) => {
    const n = Number(e.key) - 1;
    if (e.key.length === 1 && n >= 0 && n < kSwitched) { hold(n, false); }
  });
  refresh();
  await done;
  open = false;
  if (timer !== null) {
    clearTimeout(timer);
  }
  player.stop();
  player.delete();
  recorder.delete();
}
