// File, Open Example: the examples built into the module, by their titles.
import { h } from './dom';
import { openDialog } from './dialogs';
import { plain, t } from './texts';
import type { TrimbeloCore } from './core';

export async function chooseExample(core: TrimbeloCore): Promise<{ fileName: string; bytes: Uint8Array } | null> {
  const examples = core.examples();
  const list = h('select', { size: Math.min(8, examples.length), class: 'example-list', 'aria-label': plain('kOpenExampleMenu'), autofocus: true });
  for (const [i, example] of examples.entries()) {
    const doc = new core.Document();
    doc.load(example.bytes);
    list.append(h('option', { value: i }, doc.title() || example.fileName));
    doc.delete();
  }
  list.selectedIndex = 0;
  const { dialog, done } = openDialog(plain('kOpenExampleMenu'), [h('p', {}, t('kWebChooseExample')), list], [
    { text: t('kWebOpenButton'), answer: 'ok', primary: true },
    { text: plain('kCancel'), answer: 'cancel' },
  ], 'examples.html', 'example-dialog');
  list.addEventListener('dblclick', () => dialog.querySelector<HTMLButtonElement>('.primary')?.click());
  list.addEventListener('keydown', (e) => {
    if (e.key === 'Enter') {
      e.preventDefault();
      dialog.querySelector<HTMLButtonElement>('.primary')?.click();
    }
  });
  list.focus();
  const answer = await done;
  return answer === 'ok' && list.selectedIndex >= 0 ? examples[list.selectedIndex] : null;
}
