// A kind whose page this part of the web page does not have yet: its name and what the
// socket holds, so that nothing shows as something it is not. Its list entry is not
// offered for a change of kind (App.pageMakers).
import { h } from '../dom';
import { EditorButtonRow } from '../widgets';
import { newId } from '../dom';
import type { EditorPage, PageContext } from './page';
import type { EditorState } from '../core';

export class PendingPage implements EditorPage {
  readonly kind = -1;
  help = 'main-window.html';
  readonly element: HTMLElement;
  private readonly caption: HTMLElement;
  private readonly text: HTMLElement;
  private readonly buttons: EditorButtonRow;

  constructor(context: PageContext, private readonly helpOf: (kind: number) => string) {
    const id = newId('page-caption');
    this.caption = h('h2', { id, class: 'page-caption' });
    this.text = h('p', { class: 'none-text' });
    this.buttons = new EditorButtonRow({ apply: () => context.apply(), cancel: () => context.cancel() });
    this.element = h('section', { class: 'editor-page pending-page', 'aria-labelledby': id },
      this.caption, this.text, this.buttons.element);
  }

  show(state: EditorState): void {
    this.caption.textContent = state.kindName;
    this.text.textContent = state.description;
    this.help = this.helpOf(state.kind);
    this.buttons.follow(state);
  }
}
