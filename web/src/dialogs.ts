// Modal dialogs as the desktop's message boxes: the caption, the text, the buttons; the
// answer comes back when one is pressed (Escape is Cancel, or No where there is none).
import { h, newId } from './dom';
import { plain, t } from './texts';
import type { MessageShown } from './core';

export type Answer = 'ok' | 'yes' | 'no' | 'cancel';

// A <dialog> shown modal with its title as heading; closed with the answer given.
// helpTopic: what F1 opens while it is up.
export function openDialog(
  title: string, body: Node[], buttons: { text: string; answer: Answer; primary?: boolean }[],
  helpTopic?: string, className = '', escapeAnswer?: Answer,
): { dialog: HTMLDialogElement; done: Promise<Answer> } {
  const titleId = newId('dialog-title');
  const row = h('div', { class: 'dialog-buttons' });
  const dialog = h('dialog', { 'aria-labelledby': titleId, class: `dialog ${className}`, 'data-help': helpTopic ?? null },
    h('h2', { id: titleId }, title), ...body, row);
  let answered: Answer = escapeAnswer ?? (buttons.some((b) => b.answer === 'cancel') ? 'cancel' : buttons.some((b) => b.answer === 'no') ? 'no' : 'ok');
  const done = new Promise<Answer>((resolve) => {
    dialog.addEventListener('close', () => {
      // The help opened over the dialog stays when the dialog goes.
      const help = dialog.querySelector('.help-panel');
      if (help) {
        document.getElementById('app')?.append(help);
      }
      dialog.remove();
      resolve(answered);
    });
  });
  for (const b of buttons) {
    row.append(h('button', {
      type: 'button', class: b.primary ? 'primary' : '',
      onclick: () => { answered = b.answer; dialog.close(); },
    }, b.text));
  }
  document.body.append(dialog);
  dialog.showModal();
  const first = dialog.querySelector<HTMLElement>('[autofocus]') ?? row.querySelector<HTMLElement>('.primary') ?? row.querySelector('button');
  first?.focus();
  return { dialog, done };
}

const iconSigns: Record<string, string> = { error: '\u2716', warning: '!', information: 'i', question: '?' };

export function messageBody(text: string, icon: string): Node[] {
  const lines = [h('p', {}, text)];
  if (icon === 'none' || !iconSigns[icon]) {
    return [h('div', { class: 'message-text' }, ...lines)];
  }
  return [h('div', { class: `message message-${icon}` },
    h('span', { class: 'message-icon', 'aria-hidden': 'true' }, iconSigns[icon]),
    h('div', { class: 'message-text' }, ...lines))];
}

// A message the core showed, with an OK button.
export async function showMessage(message: MessageShown): Promise<void> {
  const role = message.icon === 'error' || message.icon === 'warning' ? 'alertdialog' : null;
  const { dialog, done } = openDialog(message.caption, messageBody(message.text, message.icon),
    [{ text: t('kOk'), answer: 'ok', primary: true }]);
  if (role) {
    dialog.setAttribute('role', role);
  }
  await done;
}

export async function showMessages(messages: MessageShown[]): Promise<void> {
  for (const m of messages) {
    await showMessage(m);
  }
}

// A question with Yes, No and (when cancel) Cancel; No is the default as on the desktop.
export function ask(caption: string, text: string, cancel: boolean): Promise<Answer> {
  const buttons: { text: string; answer: Answer; primary?: boolean }[] = [
    { text: t('kWebYes'), answer: 'yes' },
    { text: t('kWebNo'), answer: 'no', primary: true },
  ];
  if (cancel) {
    buttons.push({ text: plain('kCancel'), answer: 'cancel' });
  }
  const { dialog, done } = openDialog(caption, messageBody(text, 'question'), buttons);
  dialog.setAttribute('role', 'alertdialog');
  return done;
}
