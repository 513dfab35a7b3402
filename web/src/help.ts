// The project's help pages beside the page: F1 opens the topic of the page or dialog in
// use, the Help button the contents. Non-modal, so that it can be read while editing.
import { h } from './dom';
import { t } from './texts';

export class HelpPanel {
  readonly element: HTMLElement;
  private readonly frame: HTMLIFrameElement;
  private returnFocus: HTMLElement | null = null;

  constructor() {
    this.frame = h('iframe', { class: 'help-frame', title: t('kHelpCaption') });
    const close = h('button', { type: 'button', onclick: () => this.close() }, t('kWebHelpClose'));
    this.element = h('aside', { class: 'help-panel', 'aria-label': t('kHelpCaption'), hidden: true },
      h('div', { class: 'help-head' }, h('h2', {}, t('kHelpCaption')), close), this.frame);
    this.element.addEventListener('keydown', (e) => {
      if (e.key === 'Escape') {
        this.close();
      }
    });
  }

  open(topic: string): void {
    if (this.element.hidden) {
      this.returnFocus = document.activeElement as HTMLElement | null;
    }
    this.frame.src = `help/${topic}`;
    this.element.hidden = false;
    document.body.classList.add('with-help');
    // Over a modal dialog the panel must be in the top layer too.
    const dialog = document.querySelector('dialog[open]');
    if (dialog) {
      dialog.append(this.element);
    } else if (this.element.parentElement !== document.getElementById('app')) {
      document.getElementById('app')?.append(this.element);
    }
    this.element.querySelector('button')?.focus();
  }

  close(): void {
    this.element.hidden = true;
    document.body.classList.remove('with-help');
    this.returnFocus?.focus();
    this.returnFocus = null;
  }

  isOpen(): boolean {
    return !this.element.hidden;
  }
}
