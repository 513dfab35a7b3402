// The piano keyboard drawn as SVG, as the desktop draws it (gui/keyboard/KeyboardGeometry):
// white keys side by side, black keys 0.6 of a white key across and 0.6 of its height from
// the top, centred on the boundary of the white keys either side; C keys labelled near
// the bottom. Which notes there are, where it opens and every key's colour are the core's.
// Mouse, touch and pen are pointer events; from the keyboard the arrows move between the
// keys (one Tab stop) and Space plays the key, Shift+Space as a right click.
import { s } from './dom';
import { fill, t } from './texts';
import type { KeyState, KeyboardInfo, KeyboardVariant, TrimbeloCore } from './core';

export type KeyButton = 'left' | 'right';

export interface KeyboardEvents {
  // fromPointer: a mouse or pen press, held while the pointer may move on to other keys.
  press(note: number, button: KeyButton, fromPointer: boolean): void;
  release(note: number, button: KeyButton): void;
  // While a pointer press is held, the pointer came onto another key (the scale's range drag).
  drag?: (note: number) => void;
}

const kTemplateWhiteKeys = 21;
const kWhitePitchClasses = [0, 2, 4, 5, 7, 9, 11];
// Touch targets: a black key at least 24 px across.
const kSmallestKeyWidth = 40;
const kKeyHeight = 150;

function isBlackKey(note: number): boolean {
  return [1, 3, 6, 8, 10].includes(((note % 12) + 12) % 12);
}

function whiteKeyIndex(note: number): number {
  const octave = Math.floor(note / 12);
  const pc = note - octave * 12;
  let white = 0;
  while (white < 6 && kWhitePitchClasses[white + 1] <= pc) {
    white += 1;
  }
  // A black key counts on the white key after it.
  return octave * 7 + white + (isBlackKey(note) ? 1 : 0);
}

function tenths(pixels: number): number {
  return Math.max(1, Math.floor((pixels * 6 + 5) / 10));
}

// The chord and scale keyboards take their key width from the frame (21 keys in view);
// the others from their template.
function sizedToFrame(variant: KeyboardVariant): boolean {
  return variant !== 'Chord' && variant !== 'Scale';
}

export class PianoKeyboard {
  readonly element: HTMLDivElement;
  private readonly svg: SVGSVGElement;
  private readonly info: KeyboardInfo;
  private readonly keys = new Map<number, SVGGElement>();
  private readonly focusFrame: SVGPathElement;
  private focusNote: number;
  private keyWidth = kSmallestKeyWidth;
  private held: { note: number; button: KeyButton; pointer?: number } | null = null;
  private touched: { note: number; pointer: number } | null = null;
  private states: KeyState[] = [];
  private placed = false;
  private dragNote: number | null = null;
  private scrolled = 0;

  constructor(core: TrimbeloCore, private readonly variant: KeyboardVariant, private readonly events: KeyboardEvents) {
    this.info = core.keyboardInfo(variant, kTemplateWhiteKeys)!;
    this.focusNote = Math.min(Math.max(60, this.info.firstNote), this.info.lastNote);
    this.element = document.createElement('div');
    this.element.className = 'keyboard-frame';
    this.svg = s('svg', { role: 'group', class: 'keyboard' });
    this.svg.setAttribute('aria-label', t('kKeyboardName'));
    this.svg.setAttribute('aria-description', `${t('kKeyboardHelp')} ${variant === 'Chord' ? t('kWebRightPressHint') : variant === 'Scale' ? t('kWebScaleKeysHint') : ''}`.trim());
    this.element.append(this.svg);
    const whites: SVGGElement[] = [];
    const blacks: SVGGElement[] = [];
    for (let note = this.info.firstNote; note <= this.info.lastNote; note += 1) {
      const key = s('g', { role: 'button', tabindex: -1, class: isBlackKey(note) ? 'key black' : 'key white', 'data-note': note });
      key.append(s('rect', {}));
      const label = this.info.labels[note - this.info.firstNote];
      if (label) {
        const text = s('text', { 'aria-hidden': 'true' });
        text.textContent = label;
        key.append(text);
      }
      (isBlackKey(note) ? blacks : whites).push(key);
      this.keys.set(note, key);
    }
    this.svg.append(...whites, ...blacks);
    this.focusFrame = s('path', { class: 'key-focus', 'aria-hidden': 'true' });
    this.svg.append(this.focusFrame);
    this.setTabStop(this.focusNote);
    this.svg.addEventListener('pointerdown', (e) => this.pointerDown(e));
    this.svg.addEventListener('pointerup', (e) => this.pointerUp(e));
    this.svg.addEventListener('pointercancel', (e) => this.pointerUp(e));
    this.svg.addEventListener('pointermove', (e) => this.pointerMove(e));
    this.svg.addEventListener('contextmenu', (e) => e.preventDefault());
    this.svg.addEventListener('keydown', (e) => this.keyDown(e));
    this.svg.addEventListener('keyup', (e) => this.keyUp(e));
    this.svg.addEventListener('focusin', (e) => {
      const note = this.noteOf(e.target);
      if (note !== null && note !== this.focusNote) {
        this.setTabStop(note);
      }
      this.showFocus();
    });
    this.svg.addEventListener('focusout', () => {
      // A Space held while the focus went lets go as a release would.
      if (this.held && this.held.pointer === undefined) {
        this.letGo();
      }
      this.showFocus();
    });
    this.element.addEventListener('scroll', () => {
      if (this.element.isConnected && this.element.clientWidth > 0) {
        this.scrolled = this.element.scrollLeft;
      }
    });
    new ResizeObserver(() => this.layout()).observe(this.element);
  }

  // The keys' colours and names from the editor's state.
  show(keys: KeyState[]): void {
    const before = this.states;
    this.states = keys;
    keys.forEach((k, i) => {
      const note = this.info.firstNote + i;
      const key = this.keys.get(note);
      const was = before[i];
      // Only the keys that change are touched: a press redraws one or a few.
      if (!key || (was && was.fill === k.fill && was.label === k.label && was.selected === k.selected)) {
        return;
      }
      const rect = key.firstChild as SVGRectElement;
      rect.setAttribute('fill', k.fill);
      const label = key.querySelector('text');
      label?.setAttribute('fill', k.label);
      const name = this.info.names[i];
      key.setAttribute('aria-label', k.selected ? fill('kKeySelected', [name]) : name);
    });
  }

  private layout(): void {
    const width = this.element.clientWidth;
    if (width <= 0) {
      return;
    }
    // A page shown again (its frame put back in the page) has lost its scroll: the keys
    // come back where the user left them.
    if (this.placed && this.element.scrollLeft !== this.scrolled) {
      this.element.scrollLeft = this.scrolled;
    }
    const whiteKeys = whiteKeyIndex(this.info.lastNote) - whiteKeyIndex(this.info.firstNote) + 1;
    let keyWidth = sizedToFrame(this.variant) ? kSmallestKeyWidth : Math.floor(width / kTemplateWhiteKeys);
    // A frame that holds more than the whole keyboard: its keys widen to fill it.
    if (width / whiteKeys > keyWidth) {
      keyWidth = Math.floor(width / whiteKeys);
    }
    keyWidth = Math.max(kSmallestKeyWidth, keyWidth);
    if (keyWidth === this.keyWidth && this.placed) {
      return;
    }
    this.keyWidth = keyWidth;
    const blackWidth = tenths(keyWidth);
    const blackHeight = tenths(kKeyHeight);
    const first = whiteKeyIndex(this.info.firstNote);
    const labelSize = Math.min(14, Math.floor(keyWidth / 2.6));
    for (const [note, key] of this.keys) {
      const x = (whiteKeyIndex(note) - first) * keyWidth;
      const black = isBlackKey(note);
      const r = black ? { x: x - Math.floor(blackWidth / 2), w: blackWidth, h: blackHeight } : { x, w: keyWidth, h: kKeyHeight };
      const rect = key.firstChild as SVGRectElement;
      rect.setAttribute('x', String(r.x + 0.5));
      rect.setAttribute('y', '0.5');
      rect.setAttribute('width', String(r.w - 1));
      rect.setAttribute('height', String(r.h - 1));
      const label = key.querySelector('text');
      if (label) {
        label.setAttribute('x', String(x + keyWidth / 2));
        label.setAttribute('y', String(kKeyHeight - 6));
        label.setAttribute('font-size', String(labelSize));
      }
    }
    const total = whiteKeys * keyWidth;
    this.svg.setAttribute('width', String(total));
    this.svg.setAttribute('height', String(kKeyHeight));
    this.svg.setAttribute('viewBox', `0 0 ${total} ${kKeyHeight}`);
    if (!this.placed) {
      // Opens where the desktop's does.
      this.element.scrollLeft = this.info.startPosition * keyWidth;
      this.scrolled = this.element.scrollLeft;
      this.placed = true;
    }
    this.showFocus();
  }

  private noteOf(target: EventTarget | null): number | null {
    const key = (target as Element | null)?.closest?.('.key');
    return key ? Number(key.getAttribute('data-note')) : null;
  }

  private setTabStop(note: number): void {
    this.keys.get(this.focusNote)?.setAttribute('tabindex', '-1');
    this.focusNote = note;
    this.keys.get(note)?.setAttribute('tabindex', '0');
  }

  private focusKey(note: number): void {
    if (note < this.info.firstNote || note > this.info.lastNote) {
      return;
    }
    this.setTabStop(note);
    this.keys.get(note)?.focus();
    this.showFocus();
  }

  private showFocus(): void {
    const key = this.keys.get(this.focusNote);
    const focused = key !== undefined && key === document.activeElement;
    this.focusFrame.classList.toggle('shown', focused);
    if (focused) {
      this.focusFrame.setAttribute('d', this.focusOutline(this.focusNote));
    }
  }

  // A black key's frame goes round it; a white key's round the part no black key lies on,
  // as the desktop draws it.
  private focusOutline(note: number): string {
    const rect = (this.keys.get(note)!.firstChild as SVGRectElement);
    const [x, y, w, h] = ['x', 'y', 'width', 'height'].map((a) => Number(rect.getAttribute(a)));
    const inset = 1.5;
    const left = x + inset;
    const right = x + w - inset;
    const top = y + inset;
    const bottom = y + h - inset;
    if (isBlackKey(note)) {
      return `M${left},${top}H${right}V${bottom}H${left}Z`;
    }
    const blackWidth = tenths(this.keyWidth);
    const blackBottom = tenths(kKeyHeight) + inset;
    const hasBlack = (n: number) => isBlackKey(n) && this.keys.has(n);
    const leftCut = hasBlack(note - 1) ? blackWidth - Math.floor(blackWidth / 2) : 0;
    const rightCut = hasBlack(note + 1) ? Math.floor(blackWidth / 2) : 0;
    let d = `M${left + leftCut},${top}H${right - rightCut}`;
    d += rightCut ? `V${blackBottom}H${right}` : '';
    d += `V${bottom}H${left}`;
    d += leftCut ? `V${blackBottom}H${left + leftCut}` : '';
    return `${d}Z`;
  }

  private hold(note: number, button: KeyButton, pointer?: number): void {
    this.held = { note, button, pointer };
    this.dragNote = note;
    this.keys.get(note)?.classList.add('held');
    this.setTabStop(note);
    this.events.press(note, button, pointer !== undefined);
  }

  private letGo(): void {
    const held = this.held;
    if (!held) {
      return;
    }
    this.held = null;
    this.keys.get(held.note)?.classList.remove('held');
    this.events.release(held.note, held.button);
  }

  private pointerDown(e: PointerEvent): void {
    const note = this.noteOf(e.target);
    if (note === null || (e.button !== 0 && e.button !== 2)) {
      return;
    }
    if (e.pointerType === 'touch') {
      // A finger may be starting to scroll the keys: the key plays on the lift (a tap),
      // and a scroll (pointercancel) plays nothing.
      this.touched = { note, pointer: e.pointerId };
      return;
    }
    e.preventDefault();
    this.letGo();
    this.svg.setPointerCapture(e.pointerId);
    (this.keys.get(note) as unknown as HTMLElement | undefined)?.focus({ preventScroll: true });
    this.hold(note, e.button === 2 ? 'right' : 'left', e.pointerId);
  }

  // The pointer is captured, so the key under it is looked up from where it is.
  private pointerMove(e: PointerEvent): void {
    if (!this.events.drag || !this.held || this.held.pointer !== e.pointerId) {
      return;
    }
    const note = this.noteOf(document.elementFromPoint(e.clientX, e.clientY));
    if (note !== null && note !== this.dragNote) {
      this.dragNote = note;
      this.events.drag(note);
    }
  }

  private pointerUp(e: PointerEvent): void {
    const touched = this.touched;
    if (touched && touched.pointer === e.pointerId) {
      this.touched = null;
      if (e.type === 'pointerup' && this.noteOf(e.target) === touched.note) {
        (this.keys.get(touched.note) as unknown as HTMLElement | undefined)?.focus({ preventScroll: true });
        this.letGo();
        this.hold(touched.note, 'left');
        this.letGo();
      }
      return;
    }
    if (this.held && this.held.pointer === e.pointerId) {
      this.letGo();
    }
  }

  private keyDown(e: KeyboardEvent): void {
    switch (e.key) {
      case 'ArrowLeft':
        this.focusKey(this.focusNote - 1);
        break;
      case 'ArrowRight':
        this.focusKey(this.focusNote + 1);
        break;
      case ' ':
      case 'Enter':
        if (!e.repeat && !this.held) {
          this.hold(this.focusNote, e.shiftKey ? 'right' : 'left');
        }
        break;
      default:
        return;
    }
    e.preventDefault();
  }

  private keyUp(e: KeyboardEvent): void {
    if ((e.key === ' ' || e.key === 'Enter') && this.held && this.held.pointer === undefined) {
      e.preventDefault();
      this.letGo();
    }
  }

  keyStates(): KeyState[] {
    return this.states;
  }
}
