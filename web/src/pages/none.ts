import { h } from '../dom';
import { t } from '../texts';
import { EditorButtonRow } from '../widgets';
import { pageBox, type EditorPage, type PageContext } from './page';
import type { EditorState } from '../core';

export class NoFunctionPage implements EditorPage {
  readonly kind = 0;
  readonly help = 'editor-none.html';
  readonly element: HTMLElement;
  private readonly buttons: EditorButtonRow;

  constructor(context: PageContext) {
    this.buttons = new EditorButtonRow({ apply: () => context.apply(), cancel: () => context.cancel() });
    this.element = pageBox('kNoConfigurationCaption', 'none-page',
      h('p', { class: 'none-text' }, t('kNoConfigurationSelected')), this.buttons.element);
  }

  show(state: EditorState): void {
    this.buttons.follow(state);
  }
}
