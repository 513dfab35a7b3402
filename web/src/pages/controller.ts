import { h, newId } from '../dom';
import { t } from '../texts';
import { ChannelButtonRow, EditorButtonRow, SliderGroup, choiceList, showChoice } from '../widgets';
import { pageBox, type EditorPage, type PageContext } from './page';
import type { EditorState } from '../core';

const kValueRange = { min: 0, max: 127, tick: 10 };

// A set of radio buttons in a titled group; chosen(index) when one is picked.
function radioGroup(legend: string, labels: string[], chosen: (index: number) => void) {
  const name = newId('radio');
  const inputs = labels.map((label, i) => {
    const input = h('input', { type: 'radio', name, value: i });
    input.addEventListener('change', () => chosen(i));
    return { input, label: h('label', { class: 'check' }, input, label) };
  });
  const element = h('fieldset', { class: 'radio-group' }, h('legend', {}, legend), ...inputs.map((r) => r.label));
  return { element, inputs: inputs.map((r) => r.input) };
}

export class ControllerPage implements EditorPage {
  readonly kind = 5;
  readonly help = 'editor-controller.html';
  readonly element: HTMLElement;
  private readonly min: SliderGroup;
  private readonly max: SliderGroup;
  private readonly messageKinds: HTMLInputElement[];
  private readonly controllers: HTMLSelectElement;
  private readonly direction: HTMLInputElement[];
  private readonly channels: ChannelButtonRow;
  private readonly buttons: EditorButtonRow;

  constructor(context: PageContext) {
    const moved = () => context.command('moveSliders', Number(this.min.slider.value), Number(this.max.slider.value));
    const ends: [string, string] = [t('kControllerValueLow'), t('kControllerValueHigh')];
    this.min = new SliderGroup(t('kControllerMin'), kValueRange, moved, ends);
    this.max = new SliderGroup(t('kControllerMax'), kValueRange, moved, ends);
    const range = h('fieldset', { class: 'range-group' }, h('legend', {}, t('kControllerRange')),
      this.min.element, this.max.element);
    const kinds = radioGroup(t('kControllerLabel'), [t('kAftertouch'), t('kPitchBend'), t('kControllerLabel')],
      (k) => context.command('chooseMessageKind', k));
    this.messageKinds = kinds.inputs;
    this.controllers = choiceList(t('kControllerLabel'), context.lists.controllers, (n) => context.command('selectController', n));
    kinds.element.append(this.controllers);
    const direction = radioGroup(t('kDirection'), [t('kRising'), t('kFalling')],
      (d) => context.command('setFalling', d === 1));
    this.direction = direction.inputs;
    this.channels = new ChannelButtonRow((_c, button) => context.command('pressChannel', button));
    this.buttons = new EditorButtonRow({ apply: () => context.apply(), cancel: () => context.cancel() });
    this.element = pageBox('kControllerCaption', 'controller-page',
      h('div', { class: 'page-top' }, range, h('div', { class: 'page-side' }, kinds.element, direction.element)),
      this.channels.element, this.buttons.element);
  }

  show(state: EditorState): void {
    const low = state.lowest as number;
    const high = state.highest as number;
    this.min.show(low, String(low));
    this.max.show(high, String(high));
    this.messageKinds.forEach((r, i) => { r.checked = i === state.messageKind; });
    showChoice(this.controllers, state.controllerListSelection as number | null, state.controllerListEnabled as boolean);
    this.direction.forEach((r, i) => { r.checked = i === (state.falling ? 1 : 0); });
    this.channels.showToggled(state.lamps as boolean[]);
    this.buttons.follow(state);
  }
}
