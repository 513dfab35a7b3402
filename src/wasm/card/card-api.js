// The card module's JavaScript API (appended to trimbelo-card.js): CardBox runs the
// core's Programming commands over the page's transport and clock, its questions as the
// page's awaited dialogs. Only the crossing is here: the rules, texts, reply checks and
// resends are the core's. trimbelo-card.d.ts declares it.

var cardSessions = {};
var cardNextSession = 1;
// Asyncify suspends one call at a time: one command of any box runs at once.
var cardCommandRunning = false;

var kCardCommands = {
  write: 0, read: 1, backup: 2, restore: 3, format: 4, erase: 5,
  toggleWriteProtect: 6, toggleCopyProtect: 7, status: 8
};
// The core's enums by number (common/Prompter.h, device/CardTransfer.h, CardOperations.h).
var kMessageIcons = ['None', 'Error', 'Warning', 'Information', 'Question'];
var kMessageButtons = ['Ok', 'OkHelp', 'YesNo', 'YesNoCancel'];
var kMessageAnswers = ['Ok', 'Yes', 'No', 'Cancel'];
var kButtonAnswers = { Ok: ['Ok'], OkHelp: ['Ok'], YesNo: ['Yes', 'No'],
                       YesNoCancel: ['Yes', 'No', 'Cancel'] };
// What a dialog that fails (its callback throws or rejects) answers: the safe way out.
var kDeclines = { Ok: 'Ok', OkHelp: 'Ok', YesNo: 'No', YesNoCancel: 'Cancel' };
var kTransferPhases = ['Writing', 'Reading', 'Verifying'];
var kCardFormats = [4, 16, 64];

function cardSessionOf(id) {
  return cardSessions[id];
}

var kPageClock = {
  now: function () { return performance.now(); },
  setTimeout: function (f, ms) { return setTimeout(f, ms); },
  clearTimeout: function (id) { clearTimeout(id); }
};

// What the core calls (card/JsCalls.cpp), for one box.
function CardSessionSide(options) {
  this.transport = options.transport;
  this.askUser = options.ask;
  this.chooseFormatUser = options.chooseFormat;
  this.progressUser = options.progress;
  this.clock = options.clock || kPageClock;
  this.waking = null;
  this.timer = null;
}

CardSessionSide.prototype.send = function (bytes) {
  try {
    return this.transport.send(bytes) !== false;
  } catch (e) {
    return false; // as a port that is not open
  }
};

CardSessionSide.prototype.now = function () {
  return this.clock.now();
};

CardSessionSide.prototype.wait = function (deadline) {
  var side = this;
  return new Promise(function (resolve) {
    side.waking = resolve;
    if (isFinite(deadline)) {
      side.timer = side.clock.setTimeout(function () {
        side.timer = null;
        side.wake();
      }, Math.max(0, deadline - side.clock.now()));
    }
  });
};

CardSessionSide.prototype.wake = function () {
  var resolve = this.waking;
  if (!resolve) {
    return;
  }
  this.waking = null;
  if (this.timer !== null) {
    this.clock.clearTimeout(this.timer);
    this.timer = null;
  }
  resolve();
};

CardSessionSide.prototype.ask = async function (text, caption, icon, buttons, defaultButton,
                                                 helpTopic) {
  var offered = kMessageButtons[buttons];
  var message = {
    text: text, caption: caption, icon: kMessageIcons[icon], buttons: offered,
    defaultButton: kMessageAnswers[defaultButton], helpTopic: helpTopic
  };
  var answer = message.defaultButton;
  if (this.askUser) {
    try {
      answer = await this.askUser(message);
    } catch (e) {
      answer = kDeclines[offered];
    }
  }
  if (kButtonAnswers[offered].indexOf(answer) < 0) {
    answer = kDeclines[offered];
  }
  return kMessageAnswers.indexOf(answer);
};

CardSessionSide.prototype.chooseFormat = async function () {
  if (!this.chooseFormatUser) {
    return -1;
  }
  try {
    return kCardFormats.indexOf(await this.chooseFormatUser());
  } catch (e) {
    return -1;
  }
};

CardSessionSide.prototype.progress = function (phase, block, blocks, text) {
  if (this.progressUser) {
    try {
      this.progressUser({ phase: kTransferPhases[phase], block: block, blocks: blocks,
                          text: text });
    } catch (e) {
      // the page's drawing has no say in the transfer
    }
  }
};

function copyIntoModule(bytes) {
  var pointer = _malloc(Math.max(1, bytes.length));
  HEAPU8.set(bytes, pointer);
  return pointer;
}

function CardBox(options) {
  if (!options || !options.transport || typeof options.transport.send !== 'function') {
    throw new TypeError('CardBox needs a transport with send(bytes)');
  }
  this.id = cardNextSession++;
  cardSessions[this.id] = new CardSessionSide(options);
  _trimbelo_card_open(this.id);
}

// A message the box sent (a whole System Exclusive message).
CardBox.prototype.receive = function (bytes) {
  var pointer = copyIntoModule(bytes);
  try {
    _trimbelo_card_receive(this.id, pointer, bytes.length);
  } finally {
    _free(pointer);
  }
};

Object.defineProperty(CardBox.prototype, 'busy', {
  get: function () { return cardCommandRunning; }
});
Object.defineProperty(CardBox.prototype, 'cardSize', {
  get: function () { return _trimbelo_card_size(this.id); }
});
Object.defineProperty(CardBox.prototype, 'verifyAfterWriting', {
  get: function () { return this.verify !== false; },
  set: function (on) { this.verify = !!on; _trimbelo_card_set_option(this.id, 0, on ? 1 : 0); }
});
Object.defineProperty(CardBox.prototype, 'carefulReading', {
  get: function () { return this.careful === true; },
  set: function (on) { this.careful = !!on; _trimbelo_card_set_option(this.id, 1, on ? 1 : 0); }
});

// Runs one command of the box to its end: {ok, result, output}.
function runCardCommand(box, command, input) {
  if (cardCommandRunning) {
    var refused = new Error('A card operation is running: one runs at a time.');
    refused.name = 'CardOperationRunning';
    return Promise.reject(refused);
  }
  cardCommandRunning = true;
  var bytes = input || new Uint8Array(0);
  var pointer = copyIntoModule(bytes);
  var id = box.id;
  var returned;
  try {
    returned = _trimbelo_card_run(id, kCardCommands[command], pointer, bytes.length);
  } catch (e) {
    cardCommandRunning = false;
    _free(pointer);
    return Promise.reject(e);
  }
  var done = Asyncify.currData ? Asyncify.whenDone() : Promise.resolve(returned);
  return done.then(function (code) {
    var result = UTF8ToString(_trimbelo_card_result_name(code >>> 0));
    var at = _trimbelo_card_output(id);
    var output = HEAPU8.slice(at, at + _trimbelo_card_output_size(id));
    return { ok: result === 'Success', result: result, output: output };
  }).finally(function () {
    cardCommandRunning = false;
    _free(pointer);
  });
}

function plainOutcome(outcome) {
  return { ok: outcome.ok, result: outcome.result };
}

CardBox.prototype.write = function (document) {
  return runCardCommand(this, 'write', document.toBytes()).then(plainOutcome);
};

// The document is replaced (and its sockets described, as the desktop does after a read)
// only when the read succeeds.
CardBox.prototype.read = function (document) {
  return runCardCommand(this, 'read').then(function (outcome) {
    var done = plainOutcome(outcome);
    if (outcome.ok) {
      var loaded = document.load(outcome.output);
      if (!loaded.ok) {
        return { ok: false, result: loaded.error }; // the core's file, so never
      }
      done.bytes = outcome.output;
      done.warnings = loaded.warnings;
      document.describeAll();
    }
    return done;
  });
};

CardBox.prototype.backup = function () {
  return runCardCommand(this, 'backup').then(function (outcome) {
    var done = plainOutcome(outcome);
    if (outcome.ok) {
      done.bytes = outcome.output;
    }
    return done;
  });
};

CardBox.prototype.restore = function (backupBytes) {
  return runCardCommand(this, 'restore', backupBytes).then(plainOutcome);
};

['format', 'erase', 'toggleWriteProtect', 'toggleCopyProtect'].forEach(function (command) {
  CardBox.prototype[command] = function () {
    return runCardCommand(this, command).then(plainOutcome);
  };
});

CardBox.prototype.status = function () {
  return runCardCommand(this, 'status').then(function (outcome) {
    var done = plainOutcome(outcome);
    if (outcome.ok) {
      done.status = JSON.parse(UTF8ArrayToString(outcome.output, 0));
    }
    return done;
  });
};

// Lets the box go; refused (false) while a command runs.
CardBox.prototype.close = function () {
  if (cardCommandRunning) {
    return false;
  }
  _trimbelo_card_close(this.id);
  delete cardSessions[this.id];
  return true;
};

Module['CardBox'] = CardBox;
