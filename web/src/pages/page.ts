// An editor page: thin over the core's editor; each control calls one command, and every
// control is set again from the state that comes back (the desktop's updateControls).
import { h, newId } from '../dom';
import { t } from '../texts';
import type { EditorState, PageLists, TrimbeloCore } from '../core';

export interface PageContext {
  core: TrimbeloCore;
  lists: PageLists;
  // Runs the editor's command; the page is drawn again from its reply.
  command(name: string, ...args: unknown[]): void;
  apply(): void;
  cancel(): void;
  advanced(): void;
  audition(): void;
}

export interface EditorPage {
  readonly kind: number;
  readonly help: string;
  readonly element: HTMLElement;
  show(state: EditorState): void;
}

// The page's box with its caption, as the desktop's group box.
export function pageBox(captionName: string, className: string, ...children: Node[]): HTMLElement {
  const id = newId('page-caption');
  return h('section', { class: `editor-page ${className}`, 'aria-labelledby': id },
    h('h2', { id, class: 'page-caption' }, t(captionName)), ...children);
}
