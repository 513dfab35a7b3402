// The Advanced Properties dialog of an editor, one shape for every kind: the groups its
// kind's state has (threshold with direction, timeout), Defaults and Close. The editor
// holds the dialog's model; each control runs one of its commands.
import { h, newId } from './dom';
import { openDialog } from './dialogs';
import { fill, plain, t } from './texts';
import { SliderGroup } from './widgets';
import type { Editor, EditorReply } from './core';

interface AdvancedState {
  caption: string;
  threshold?: { position: number; enabled: boolean; text: string };
  direction?: 'rising' | 'falling';
  timeout?: { position: number; text: string; on: boolean };
  velocityControl?: { on: boolean; socketButton: number | null };
  decreasing?: boolean;
}

// Velocity from a proportional socket: the tick and the socket buttons 1-8, as the
// desktop's SocketVelocityGroup.
function velocityControlGroup(run: (name: string, ...args: unknown[]) => void): { element: HTMLElement; show(s: AdvancedState): void } {
  const on = h('input', { type: 'checkbox' });
  on.addEventListener('change', () => run('setVelocityControlled', on.checked));
  const buttons: HTMLButtonElement[] = [];
  const row = h('div', { class: 'socket-buttons', role: 'group', 'aria-label': t('kVelocityGroup') });
  for (let n = 1; n <= 8; n += 1) {
    const b = h('button', {
      type: 'button', class: 'channel-button', 'aria-pressed': 'false',
      'aria-label': fill('kProportionalSocket', [n]), onclick: () => run('pressSocketButton', n),
    }, String(n));
    buttons.push(b);
    row.append(b);
  }
  const element = h('fieldset', { class: 'velocity-control' }, h('legend', {}, t('kVelocityGroup')),
    h('label', { class: 'check' }, on, t('kControlFromProportionalSocket')), row);
  return {
    element,
    show: (s) => {
      if (s.velocityControl) {
        on.checked = s.velocityControl.on;
        buttons.forEach((b, i) => b.setAttribute('aria-pressed', String(s.velocityControl?.socketButton === i + 1)));
      }
    },
  };
}

// Increasing or decreasing pitch, the scale's playback direction.
function playbackGroup(run: (name: string, ...args: unknown[]) => void): { element: HTMLElement; show(s: AdvancedState): void } {
  const name = newId('playback');
  const radio = (decreasing: boolean, text: string) => {
    const input = h('input', { type: 'radio', name });
    input.addEventListener('change', () => run('setDecreasing', decreasing));
    return { input, label: h('label', { class: 'check' }, input, text) };
  };
  const up = radio(false, t('kIncreasingPitch'));
  const down = radio(true, t('kDecreasingPitch'));
  const element = h('fieldset', { class: 'playback' }, h('legend', {}, t('kPlaybackDirection')), up.label, down.label);
  return {
    element,
    show: (s) => {
      up.input.checked = s.decreasing === false;
      down.input.checked = s.decreasing === true;
    },
  };
}

export async function runAdvancedDialog(editor: Editor, helpTopic: string, shown: (reply: EditorReply) => Promise<void>): Promise<void> {
  const opened = editor.openAdvanced();
  await shown(opened);
  const first = opened.state.advanced as AdvancedState | null;
  if (!opened.ok || !first) {
    return;
  }
  const body: Node[] = [];
  let update: ((s: AdvancedState) => void)[] = [];
  const run = (name: string, ...args: unknown[]) => {
    const reply = editor.advancedCommand(name, args);
    const state = reply.state.advanced as AdvancedState | null;
    if (state) {
      update.forEach((u) => u(state));
    }
  };
  if (first.velocityControl) {
    const group = velocityControlGroup(run);
    update.push(group.show);
    body.push(group.element);
  }
  if (first.decreasing !== undefined) {
    const group = playbackGroup(run);
    update.push(group.show);
    body.push(group.element);
  }
  if (first.threshold) {
    const threshold = new SliderGroup(t('kTriggerThresholdGroup'), { min: 0, max: 100, tick: 10 },
      (v) => run('moveThreshold', v), [t('kThresholdLow'), t('kThresholdHigh')]);
    update.push((s) => s.threshold && threshold.show(s.threshold.position, s.threshold.text, s.threshold.enabled));
    body.push(threshold.element);
    if (first.direction) {
      const name = newId('direction');
      const radio = (value: 'rising' | 'falling', text: string) => {
        const input = h('input', { type: 'radio', name, value });
        input.addEventListener('change', () => run(value));
        return { input, label: h('label', { class: 'check' }, input, text) };
      };
      const rising = radio('rising', t('kRising'));
      const falling = radio('falling', t('kFalling'));
      threshold.element.append(h('div', { class: 'direction', role: 'radiogroup', 'aria-label': t('kTriggerThresholdGroup') }, rising.label, falling.label));
      update.push((s) => {
        rising.input.checked = s.direction === 'rising';
        falling.input.checked = s.direction === 'falling';
      });
    }
  }
  if (first.timeout) {
    const timeout = new SliderGroup(t('kTimeoutGroup'), { min: 1, max: 10, tick: 1 },
      (v) => run('moveTimeout', v), [t('kTimeoutLow'), t('kTimeoutHigh')]);
    const on = h('input', { type: 'checkbox' });
    on.addEventListener('change', () => run('setTimeoutOn', on.checked));
    timeout.element.append(h('label', { class: 'check' }, on, t('kTimeoutOn')));
    update.push((s) => {
      if (s.timeout) {
        timeout.show(s.timeout.position, s.timeout.text);
        on.checked = s.timeout.on;
      }
    });
    body.push(timeout.element);
  }
  const defaults = h('button', { type: 'button', onclick: () => run('defaults') }, t('kDefaultsButton'));
  body.push(h('div', { class: 'dialog-extra' }, defaults));
  update.forEach((u) => u(first));
  const { done } = openDialog(first.caption, body, [{ text: plain('kCloseButton'), answer: 'ok', primary: true }], helpTopic, 'advanced-dialog', 'cancel');
  const answer = await done;
  update = [];
  await shown(editor.closeAdvanced(answer === 'ok'));
}
