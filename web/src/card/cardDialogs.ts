// The card operations' dialogs as the desktop's: each message of the core with its
// buttons (Help where it has one), the progress that counts blocks, the FORMAT chooser and
// the About box with the box's status.
import { h } from '../dom';
import { messageBody, openDialog, type Answer } from '../dialogs';
import { fill, plain, t } from '../texts';
import type { CardMessage, CardStatus, MessageAnswer, TransferProgress } from './cardModule';

const kAnswers: Record<Answer, MessageAnswer> = { ok: 'Ok', yes: 'Yes', no: 'No', cancel: 'Cancel' };
const kOffered: Record<string, Answer[]> = {
  Ok: ['ok'], OkHelp: ['ok'], YesNo: ['yes', 'no'], YesNoCancel: ['yes', 'no', 'cancel'],
};
const kButtonText: Record<Answer, () => string> = {
  ok: () => t('kOk'), yes: () => t('kWebYes'), no: () => t('kWebNo'), cancel: () => plain('kCancel'),
};

export async function askCardMessage(message: CardMessage, openHelp: (topic: string) => void): Promise<MessageAnswer> {
  const answers = kOffered[message.buttons] ?? ['ok'];
  const buttons = answers.map((a) => ({ text: kButtonText[a](), answer: a, primary: kAnswers[a] === message.defaultButton }));
  const icon = message.icon.toLowerCase();
  const { dialog, done } = openDialog(message.caption, messageBody(message.text, icon), buttons,
    message.helpTopic || undefined);
  if (icon === 'error' || icon === 'warning' || icon === 'question') {
    dialog.setAttribute('role', 'alertdialog');
  }
  if (message.buttons === 'OkHelp' && message.helpTopic) {
    const help = h('button', { type: 'button', onclick: () => openHelp(message.helpTopic) }, plain('kWebHelpButton'));
    dialog.querySelector('.dialog-buttons')!.append(help);
  }
  return kAnswers[await done];
}

// The progress of a transfer: a modal box that counts blocks; it has no buttons (the
// desktop's has none either: a transfer is not stopped half way).
export class ProgressBox {
  private readonly bar = h('progress', { max: 1, value: 0 });
  private readonly label = h('p', { 'aria-live': 'polite' });
  private readonly dialog: HTMLDialogElement;

  constructor(caption: string) {
    this.dialog = h('dialog', { class: 'dialog card-progress', 'aria-label': caption },
      h('h2', {}, caption), this.label, this.bar);
    this.dialog.addEventListener('cancel', (e) => e.preventDefault());
    document.body.append(this.dialog);
    this.dialog.showModal();
  }

  show(p: TransferProgress): void {
    this.label.textContent = p.text;
    this.bar.max = p.blocks;
    this.bar.value = p.block;
  }

  close(): void {
    this.dialog.close();
    this.dialog.remove();
  }
}

export async function chooseFormat(): Promise<4 | 16 | 64 | null> {
  const sizes = [[4, 'kCard4Kbit'], [16, 'kCard16Kbit'], [64, 'kCard64Kbit']] as const;
  const choices = sizes.map(([size, name]) => h('label', {}, h('input', { type: 'radio', name: 'card-format', value: size, checked: size === 16 }), t(name)));
  const { dialog, done } = openDialog(t('kFormatCaption'), [
    h('p', {}, t('kFormatWarning1')), h('p', {}, t('kFormatWarning2')),
    h('fieldset', {}, h('legend', {}, t('kFormatChoose')), ...choices),
  ], [{ text: t('kOk'), answer: 'ok', primary: true }, { text: plain('kCancel'), answer: 'cancel' }],
  'programming-menu.html');
  const answer = await done;
  const chosen = dialog.querySelector<HTMLInputElement>('input[name="card-format"]:checked');
  return answer === 'ok' && chosen ? (Number(chosen.value) as 4 | 16 | 64) : null;
}

export async function showAbout(status: CardStatus | null): Promise<void> {
  const row = (label: string, value: string) => h('div', { class: 'about-row' }, h('span', {}, label), h('output', {}, value));
  const { done } = openDialog(t('kAppTitle'), [
    h('p', {}, t('kAboutCredits1')), h('p', {}, t('kAboutCredits2')),
    row(t('kFirmwareVersionLabel'), status?.firmware ?? t('kNoValue')),
    row(t('kCardSizeAboutLabel'), status?.cardSize ?? t('kNoValue')),
  ], [{ text: t('kOk'), answer: 'ok', primary: true }], 'help-menu.html');
  await done;
}

export function portsText(gone: string[], back: string[]): string {
  return [...gone.map((n) => fill('kDeviceGone', [n])), ...back.map((n) => fill('kDeviceBack', [n]))].join(' ');
}
