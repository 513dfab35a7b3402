// The box's front panel: sixteen sockets in two rows (switched 1-8 above, proportional
// below), a radio group as the desktop's: one Tab stop, the arrows move between the
// sockets, Space or Enter (or a click) chooses one.
import { h } from './dom';
import { fill, t } from './texts';
import type { SocketInfo } from 'trimbelo-core/trimbelo-core.d.ts';

const kColumns = 8;

export class FrontPanel {
  readonly element: HTMLElement;
  private readonly sockets: HTMLButtonElement[] = [];
  private current = 0;
  private tabStop = 0;

  constructor(private readonly chosen: (socket: number) => void) {
    const group = h('div', { role: 'radiogroup', class: 'sockets', 'aria-label': t('kFrontPanelName'), 'aria-description': t('kFrontPanelHelp') });
    const numbers = h('div', { class: 'socket-numbers', 'aria-hidden': 'true' });
    for (let c = 0; c < kColumns; c += 1) {
      numbers.append(h('span', {}, String(c + 1)));
    }
    const rows = [h('div', { class: 'socket-row' }), h('div', { class: 'socket-row' })];
    for (let socket = 0; socket < 16; socket += 1) {
      const b = h('button', {
        type: 'button', role: 'radio', class: 'socket', 'aria-checked': 'false', tabindex: -1, 'data-socket': socket,
        onclick: () => this.chosen(socket),
        onkeydown: (e: Event) => this.keyDown(socket, e as KeyboardEvent),
      });
      this.sockets.push(b);
      rows[socket < kColumns ? 0 : 1].append(b);
    }
    group.append(numbers, rows[0], rows[1]);
    this.element = h('div', { class: 'front-panel' }, group);
    this.giveTabStop(0);
  }

  showSockets(sockets: SocketInfo[]): void {
    sockets.forEach((info, s) => {
      const b = this.sockets[s];
      b.classList.toggle('used', info.kind !== '' && info.kind !== t('kKindNone'));
      b.setAttribute('aria-label', fill('kSocketAccessible', [info.name, info.kind]));
      b.setAttribute('aria-description', info.description);
      b.title = fill('kSocketTip', [info.name, info.description, t('kSocketLegend')]);
    });
  }

  setCurrent(socket: number): void {
    this.current = socket;
    this.sockets.forEach((b, s) => {
      b.setAttribute('aria-checked', String(s === socket));
      b.classList.toggle('current', s === socket);
    });
    // Tab comes back to the socket with the focus, else to the one being edited.
    const focused = this.sockets.findIndex((b) => b === document.activeElement);
    this.giveTabStop(focused >= 0 ? focused : socket);
  }

  focus(): void {
    this.sockets[this.tabStop].focus();
  }

  private giveTabStop(socket: number): void {
    this.tabStop = socket;
    this.sockets.forEach((b, s) => b.setAttribute('tabindex', s === socket ? '0' : '-1'));
  }

  private keyDown(from: number, e: KeyboardEvent): void {
    const moves: Record<string, [number, number]> = {
      ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1],
    };
    const move = moves[e.key];
    if (!move) {
      return;
    }
    e.preventDefault();
    const row = Math.min(1, Math.max(0, Math.floor(from / kColumns) + move[1]));
    const column = Math.min(kColumns - 1, Math.max(0, (from % kColumns) + move[0]));
    const to = row * kColumns + column;
    this.giveTabStop(to);
    this.sockets[to].focus();
  }

  currentSocket(): number {
    return this.current;
  }
}
