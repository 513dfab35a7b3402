// "Edit Configuration Description": the title, the description and the sixteen sockets'
// descriptions in two groups, OK and Cancel, over the core's Description (the desktop's
// DescriptionDialog). OK is one undo step when something changed.
import { h, newId } from './dom';
import { openDialog } from './dialogs';
import { fill, plain, t } from './texts';
import type { Document, DescriptionState, MessageShown, TrimbeloCore } from './core';

const kSocketsPerGroup = 8;

function labelledBox(text: string, value: string, changed: (v: string) => void, name?: string): { row: HTMLElement; box: HTMLInputElement } {
  const id = newId('description-box');
  const box = h('input', { id, type: 'text', class: 'description-box', 'aria-label': name ?? null });
  box.value = value;
  box.addEventListener('input', () => changed(box.value));
  return { row: h('div', { class: 'description-row' }, h('label', { for: id }, text), box), box };
}

export async function editDescription(core: TrimbeloCore, doc: Document, helpTopic: string):
  Promise<{ messages: MessageShown[] }> {
  const model = new core.Description(doc);
  try {
    const first: DescriptionState = model.state();
    // The core holds each box's text in its bounds: the box shows what it kept.
    const run = (box: HTMLInputElement, name: string, ...args: unknown[]) => {
      const state = model.command(name, args).state;
      const kept = name === 'setTitle' ? state.title : name === 'setDescription' ? state.description : state.sockets[args[0] as number];
      if (box.value !== kept) {
        box.value = kept;
      }
    };
    const title = labelledBox(t('kDescriptionTitleLabel').trim(), first.title, (v) => run(title.box, 'setTitle', v));
    const description = labelledBox(t('kDescriptionTextLabel').trim(), first.description, (v) => run(description.box, 'setDescription', v));
    const sockets = doc.sockets();
    const group = (heading: string, firstSocket: number) => {
      const headingId = newId('description-group');
      const rows = h('div', { class: 'description-sockets', role: 'group', 'aria-labelledby': headingId });
      for (let i = 0; i < kSocketsPerGroup; i += 1) {
        const s = firstSocket + i;
        // Its label is only the number: a screen reader hears the socket's whole name.
        const { row, box } = labelledBox(fill('kDescriptionSocketNumber', [String(i + 1)]).trim(), first.sockets[s],
          (v) => run(box, 'setSocket', s, v), sockets[s].name);
        rows.append(row);
      }
      return h('div', { class: 'description-group' }, h('h3', { id: headingId }, t(heading).trim()), rows);
    };
    const body = [title.row, description.row,
      group('kSwitchedDescriptionsLabel', 0), group('kProportionalDescriptionsLabel', kSocketsPerGroup)];
    const { done } = openDialog(t('kDescriptionCaption'), body, [
      { text: plain('kOk'), answer: 'ok', primary: true }, { text: plain('kCancel'), answer: 'cancel' },
    ], helpTopic, 'description-dialog');
    title.box.focus();
    const answer = await done;
    return { messages: (answer === 'ok' ? model.ok() : model.cancel()).messages };
  } finally {
    model.delete();
  }
}
