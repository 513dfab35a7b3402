// The card exchange's clock. Chromium slows a hidden tab's timers to one a second or less,
// which would stretch every wait of a transfer; a Worker's timers are not slowed, so the
// deadlines are kept there and come back as messages.
import type { CardClock } from './cardModule';

const workerSource = `
const timers = new Map();
onmessage = (e) => {
  const { id, ms } = e.data;
  if (ms < 0) {
    clearTimeout(timers.get(id));
    timers.delete(id);
    return;
  }
  timers.set(id, setTimeout(() => { timers.delete(id); postMessage(id); }, ms));
};`;

export class WorkerClock implements CardClock {
  private readonly worker: Worker;
  private readonly callbacks = new Map<number, () => void>();
  private next = 0;

  constructor() {
    const url = URL.createObjectURL(new Blob([workerSource], { type: 'text/javascript' }));
    this.worker = new Worker(url);
    URL.revokeObjectURL(url);
    this.worker.onmessage = (e: MessageEvent<number>) => {
      const callback = this.callbacks.get(e.data);
      this.callbacks.delete(e.data);
      callback?.();
    };
  }

  now(): number {
    return performance.now();
  }

  setTimeout(callback: () => void, ms: number): unknown {
    const id = ++this.next;
    this.callbacks.set(id, callback);
    this.worker.postMessage({ id, ms: Math.max(0, ms) });
    return id;
  }

  clearTimeout(id: unknown): void {
    if (this.callbacks.delete(id as number)) {
      this.worker.postMessage({ id, ms: -1 });
    }
  }
}
