// The groups the editor pages share, as the desktop's widgets: channel buttons with their
// lamps, the velocity slider row, the Apply / Cancel (/ Advanced) row, labelled lists.
import { h, newId } from './dom';
import { fill, plain, t } from './texts';

export class ChannelButtonRow {
  readonly element: HTMLElement;
  private readonly buttons: HTMLButtonElement[] = [];
  private readonly lamps: HTMLElement[] = [];

  // clicked: the channel 0-15 and the button's number 1-16 (the models count both ways).
  constructor(clicked: (channel: number, button: number) => void) {
    const labelId = newId('channel-label');
    const buttons = h('div', { class: 'channel-buttons', role: 'group', 'aria-labelledby': labelId });
    const lamps = h('div', { class: 'channel-lamps' });
    for (let c = 0; c < 16; c += 1) {
      const b = h('button', {
        type: 'button', class: 'channel-button', 'aria-pressed': 'false',
        'aria-label': `${t('kChannelLabel')} ${c + 1}`,
        onclick: () => clicked(c, c + 1),
      }, String(c + 1));
      const lamp = h('span', { class: 'lamp', role: 'img' });
      this.buttons.push(b);
      this.lamps.push(lamp);
      buttons.append(b);
      lamps.append(h('span', { class: 'lamp-cell' }, lamp));
    }
    this.element = h('div', { class: 'channel-row' },
      h('span', { id: labelId, class: 'row-label' }, t('kChannelLabel')), buttons,
      h('span', { class: 'row-label', 'aria-hidden': 'true' }, t('kInUseLabel')), lamps);
  }

  // Toggle buttons (the controller's channels): each pressed while its channel is on.
  showToggled(on: boolean[]): void {
    this.show(-1, on);
    this.buttons.forEach((b, c) => b.setAttribute('aria-pressed', String(on[c])));
  }

  show(current: number, lit: boolean[]): void {
    this.buttons.forEach((b, c) => b.setAttribute('aria-pressed', String(c === current)));
    this.lamps.forEach((lamp, c) => {
      const said = fill(lit[c] ? 'kLampInUse' : 'kLampFree', [c + 1]);
      lamp.classList.toggle('lit', lit[c]);
      lamp.setAttribute('aria-label', said);
      lamp.title = said;
    });
  }
}

// A group with a slider from min to max, its ends named and its value in a box beside it.
export class SliderGroup {
  readonly element: HTMLFieldSetElement;
  readonly slider: HTMLInputElement;
  private readonly box: HTMLOutputElement;

  constructor(legend: string, range: { min: number; max: number; tick: number }, moved: (v: number) => void,
    ends: [string, string] = [t('kVelocityMin'), t('kVelocityMax')]) {
    const id = newId('slider');
    this.slider = h('input', { type: 'range', id, min: range.min, max: range.max, step: 1, 'aria-label': legend });
    this.slider.setAttribute('aria-description', fill('kSliderEnds', ends));
    this.box = h('output', { for: id, class: 'slider-box' });
    const ticks = h('datalist', { id: `${id}-ticks` });
    for (let v = range.min; v <= range.max; v += range.tick) {
      ticks.append(h('option', { value: v }));
    }
    this.slider.setAttribute('list', `${id}-ticks`);
    this.slider.addEventListener('input', () => moved(Number(this.slider.value)));
    this.element = h('fieldset', { class: 'slider-group' }, h('legend', {}, legend),
      h('div', { class: 'slider-row' },
        h('span', { 'aria-hidden': 'true' }, ends[0]), this.slider,
        h('span', { 'aria-hidden': 'true' }, ends[1]), this.box, ticks));
  }

  show(position: number, text: string, enabled = true): void {
    this.slider.value = String(position);
    this.slider.setAttribute('aria-valuetext', text);
    this.box.value = text;
    this.slider.disabled = !enabled;
  }
}

export function velocityGroup(range: { min: number; max: number; tick: number }, moved: (v: number) => void): SliderGroup {
  return new SliderGroup(t('kNoteVelocityGroup'), range, moved);
}

export interface RowHandlers {
  apply(): void;
  cancel(): void;
  advanced?: () => void;
  audition?: () => void;
}

// Apply and Cancel, then the page's Advanced and Audition buttons where it has them.
export class EditorButtonRow {
  readonly element: HTMLElement;
  private readonly applyButton: HTMLButtonElement;
  private readonly cancelButton: HTMLButtonElement;
  private auditionButton: HTMLButtonElement | null = null;

  constructor(handlers: RowHandlers) {
    this.applyButton = h('button', { type: 'button', class: 'apply', onclick: () => handlers.apply() }, plain('kApply'));
    this.cancelButton = h('button', { type: 'button', class: 'cancel', onclick: () => handlers.cancel() }, plain('kCancel'));
    this.element = h('div', { class: 'editor-buttons' }, this.applyButton, this.cancelButton, h('span', { class: 'spacer' }));
    if (handlers.advanced) {
      const advanced = handlers.advanced;
      this.element.append(h('button', { type: 'button', class: 'advanced', onclick: () => advanced() }, t('kAdvancedProperties')));
    }
    if (handlers.audition) {
      const audition = handlers.audition;
      this.auditionButton = h('button', { type: 'button', class: 'audition', onclick: () => audition() }, t('kAuditionButton'));
      this.element.append(this.auditionButton);
    }
  }

  follow(state: { applyEnabled: boolean; cancelEnabled: boolean; hasAudition?: boolean }): void {
    this.applyButton.disabled = !state.applyEnabled;
    this.cancelButton.disabled = !state.cancelEnabled;
    if (this.auditionButton) {
      this.auditionButton.hidden = state.hasAudition === false;
    }
  }
}

// A list (select) named for a screen reader; chosen(index) when the user picks an entry.
export function choiceList(name: string, entries: string[], chosen: (index: number) => void): HTMLSelectElement {
  const list = h('select', { 'aria-label': name });
  entries.forEach((entry, i) => list.append(h('option', { value: i }, entry)));
  list.addEventListener('change', () => chosen(list.selectedIndex));
  return list;
}

export function showChoice(list: HTMLSelectElement, index: number | null, enabled = true): void {
  list.selectedIndex = index ?? -1;
  list.disabled = !enabled;
}
