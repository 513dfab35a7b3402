// A scripted Web MIDI for the page (Chromium here has no MIDI system): one input and one
// output, "Trimbelo", joined to a box in the page (the core's VirtualBox, faults and all).
// Replies go through a MessageChannel at the time the box gives them, never a timer, so
// they keep their timing in a hidden tab. Put in the page with addInitScript.
export function scriptedMidi([mode, hidden]) {
  // In the page: opens the Programming menu, chooses the item and answers each message box
  // as it comes (the answers in turn, then its default button); resolves with what each box
  // said once the operation is over. A MutationObserver, not a timer: it keeps up when hidden.
  // When each box came up, for the speed benchmark.
  window.__cardMessageTimes = [];
  function runCardCommandInPage([item, answers]) {
    const said = [];
    const open = () => document.querySelector('dialog.dialog[open]:not(.card-progress):not([data-seen])');
    return new Promise((resolve) => {
      const watch = new MutationObserver(() => {
        for (let d = open(); d; d = open()) {
          d.dataset.seen = '1';
          const text = d.querySelector('.message-text')?.textContent
            ?? [...d.querySelectorAll('output')].map((o) => o.textContent).join(' | ');
          said.push(text);
          window.__cardMessageTimes.push(performance.now());
          const wanted = answers.shift();
          const buttons = [...d.querySelectorAll('.dialog-buttons button')];
          const button = buttons.find((b) => b.textContent === wanted) ?? buttons.find((b) => b.classList.contains('primary'));
          queueMicrotask(() => button.click());
        }
        if (document.documentElement.dataset.cardBusy === 'false' && !document.querySelector('dialog[open]')) {
          watch.disconnect();
          resolve(said);
        }
      });
      watch.observe(document.documentElement, { attributes: true, childList: true, subtree: true });
      document.querySelector('.menu-drop > button').click();
      [...document.querySelectorAll('.menu-item')].find((b) => b.textContent === item).click();
    });
  }
  window.__runCardCommand = runCardCommandInPage;

  if (hidden) {
    // Headless Chromium keeps every tab visible (another tab in front, or the window
    // minimised, changes nothing here), so the hidden tab is made as Chromium makes it
    // after a while in the background: hidden, and its timers held for a minute.
    Object.defineProperty(Document.prototype, 'visibilityState', { get: () => 'hidden' });
    Object.defineProperty(Document.prototype, 'hidden', { get: () => true });
    const setTimeoutOfPage = window.setTimeout.bind(window);
    window.setTimeout = (f, ms, ...args) => setTimeoutOfPage(f, Math.max(60_000, ms ?? 0), ...args);
    window.setInterval = () => 0;
  }
  const test = {
    vbox: null, queue: [], sent: 0, unplugAfter: 0, accessAsked: 0,
    attach(vbox) {
      this.vbox = vbox;
    },
  };
  window.__midiTest = test;
  if (mode === 'missing') {
    delete Navigator.prototype.requestMIDIAccess;
    return;
  }
  const channel = new MessageChannel();
  let pumping = false;
  const pump = () => {
    pumping = false;
    const now = performance.now();
    const due = test.queue.filter((r) => r.at <= now);
    test.queue = test.queue.filter((r) => r.at > now);
    for (const reply of due) {
      if (input.state === 'connected' && input.onmidimessage) {
        input.onmidimessage({ data: reply.bytes });
      }
    }
    if (test.queue.length) {
      schedule();
    }
  };
  const schedule = () => {
    if (!pumping) {
      pumping = true;
      channel.port2.postMessage(0);
    }
  };
  channel.port1.onmessage = pump;
  const port = (type) => ({ id: `trimbelo-${type}`, name: 'Trimbelo', manufacturer: '', type,
    state: 'connected', connection: 'open', onmidimessage: null, open: async () => {}, close: async () => {} });
  const input = port('input');
  const output = port('output');
  // Another device, which nothing answers.
  const otherInput = { ...port('input'), id: 'other-input', name: 'Other' };
  const otherOutput = { ...port('output'), id: 'other-output', name: 'Other', send: () => {} };
  const access = { inputs: new Map([[input.id, input], [otherInput.id, otherInput]]),
    outputs: new Map([[output.id, output], [otherOutput.id, otherOutput]]),
    onstatechange: null, sysexEnabled: true };
  output.send = (bytes) => {
    if (output.state !== 'connected') {
      throw new DOMException('The port is not open', 'InvalidStateError');
    }
    test.sent += 1;
    for (const reply of test.vbox.respond(Uint8Array.from(bytes), performance.now())) {
      test.queue.push(reply);
    }
    schedule();
    if (test.unplugAfter && test.sent === test.unplugAfter) {
      queueMicrotask(() => test.unplug());
    }
  };
  const setState = (state) => {
    for (const p of [input, output]) {
      p.state = state;
      access.onstatechange?.({ port: p });
    }
  };
  test.unplug = () => setState('disconnected');
  test.plugIn = () => setState('connected');
  navigator.requestMIDIAccess = (options) => {
    test.accessAsked += 1;
    if (mode === 'refused' || !options?.sysex) {
      return Promise.reject(new DOMException('Permission denied', 'NotAllowedError'));
    }
    return Promise.resolve(access);
  };
}

// The same, from the test's side (page.evaluate).
export function runCardCommand(args) {
  return window.__runCardCommand(args);
}
