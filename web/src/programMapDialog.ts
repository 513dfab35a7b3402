// "Program Mapping": a row per channel (program from the shipped instrument names, volume,
// pan, reverb, chorus, included), the additional data and its note, OK and Cancel, over the
// core's ProgramMap (the desktop's ProgramMapDialog). The core holds each number in its
// range and the box shows what it kept; OK refused (data not in the written form, too
// large a block) leaves the dialog open with every edit.
import { h, newId } from './dom';
import { openDialog, showMessages } from './dialogs';
import { fill, plain, t } from './texts';
import type { Document, MessageShown, ProgramMap, ProgramMapState, TrimbeloCore } from './core';

type NumberColumn = 'volume' | 'pan' | 'reverb' | 'chorus';
const kNumberColumns: [NumberColumn, string, string, number, number][] = [
  ['volume', 'setVolume', 'kProgramMapVolume', 0, 127],
  ['pan', 'setPan', 'kProgramMapPan', -64, 63],
  ['reverb', 'setReverb', 'kProgramMapReverb', 0, 127],
  ['chorus', 'setChorus', 'kProgramMapChorus', 0, 127],
];

function table(map: ProgramMap, run: (name: string, ...args: unknown[]) => ProgramMapState): { element: HTMLElement; show(s: ProgramMapState): void } {
  const shows: ((s: ProgramMapState) => void)[] = [];
  const head = h('tr', {}, ...['kProgramMapChannel', 'kProgramMapProgram', 'kProgramMapVolume', 'kProgramMapPan',
    'kProgramMapReverb', 'kProgramMapChorus', 'kProgramMapIncluded'].map((name) => h('th', { scope: 'col' }, t(name))));
  const body = h('tbody', {});
  for (let c = 0; c < 16; c += 1) {
    const n = String(c + 1);
    // A screen reader hears which channel and column each box is.
    const cellName = (column: string) => fill('kProgramMapCell', [n, t(column)]);
    const program = h('select', { 'aria-label': cellName('kProgramMapProgram') });
    map.choices(c).forEach((choice, i) => program.append(h('option', { value: i }, choice)));
    program.addEventListener('change', () => run('selectProgram', c, program.selectedIndex));
    const numbers = kNumberColumns.map(([field, command, column, min, max]) => {
      const box = h('input', { type: 'number', min, max, step: 1, class: 'map-number', 'aria-label': cellName(column) });
      box.addEventListener('change', () => {
        const value = Number.parseInt(box.value, 10);
        const state = run(command, c, Number.isNaN(value) ? min : value);
        box.value = String(state.rows[c][field]);
      });
      return { field, box };
    });
    const included = h('input', { type: 'checkbox', 'aria-label': cellName('kProgramMapIncludedName') });
    included.addEventListener('change', () => run('setIncluded', c, included.checked));
    body.append(h('tr', {}, h('th', { scope: 'row' }, n), h('td', {}, program),
      ...numbers.map(({ box }) => h('td', {}, box)), h('td', { class: 'map-included' }, included)));
    shows.push((s) => {
      const row = s.rows[c];
      program.selectedIndex = row.program ?? -1;
      numbers.forEach(({ field, box }) => { box.value = String(row[field]); });
      included.checked = row.included;
    });
  }
  return {
    element: h('div', { class: 'map-table-frame' }, h('table', { class: 'map-table' }, h('thead', {}, head), body)),
    show: (s) => shows.forEach((show) => show(s)),
  };
}

export async function editProgramMap(core: TrimbeloCore, doc: Document, helpTopic: string): Promise<{ messages: MessageShown[] }> {
  const map = new core.ProgramMap(doc);
  try {
    const run = (name: string, ...args: unknown[]) => map.command(name, args).state;
    const rows = table(map, run);
    rows.show(map.state());
    const dataId = newId('additional-data');
    const data = h('input', { id: dataId, type: 'text', class: 'additional-data', spellcheck: false });
    data.value = map.state().additionalData;
    data.addEventListener('input', () => run('setAdditionalData', data.value));
    const body = [rows.element,
      h('div', { class: 'additional-row' }, h('label', { for: dataId }, t('kAdditionalDataLabel').trim()), data),
      h('p', { class: 'additional-note' }, t('kAdditionalDataNote'))];
    const buttons = [{ text: plain('kOk'), answer: 'ok' as const, primary: true }, { text: plain('kCancel'), answer: 'cancel' as const }];
    for (;;) {
      const { done } = openDialog(t('kProgramMapCaption'), body, buttons, helpTopic, 'program-map-dialog');
      if ((await done) !== 'ok') {
        return { messages: map.cancel().messages };
      }
      const reply = map.ok();
      if (reply.ok) {
        return { messages: reply.messages };
      }
      // Refused: the message, then the dialog again as the user left it.
      await showMessages(reply.messages);
    }
  } finally {
    map.delete();
  }
}
