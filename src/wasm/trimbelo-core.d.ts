// The JavaScript API of trimbelo-core.js (the core's embind bindings).

export interface ReadWarning {
  kind:
    | "SequenceBlockCodeMended" | "SlotCodeRemoved" | "SlotCodeMended"
    | "SlotRecordOtherGroup" | "HeaderBlockMended" | "EndBlockMended"
    | "UnsupportedProgramMapData";
  index: number;
  found: number;
  mended: number;
  text: string;
}

export type ReadError =
  | "CannotOpen" | "NotRegularFile" | "TooLarge" | "ReadError"
  | "NotConfigurationFile" | "LaterVersion" | "TooShort" | "TooLong";

export type LoadResult =
  | { ok: true; warnings: ReadWarning[] }
  | { ok: false; error: ReadError; message: string };

export type JsonLoadResult = { ok: true } | { ok: false; error: "InvalidJson"; message: string };

export interface SocketInfo {
  socket: number; // 0-15
  name: string;
  kind: string;
  description: string;
}

export interface CardUsage {
  bytes: number;
  percent4Kbit: number;
  percent16Kbit: number;
  percent64Kbit: number;
}

// The undo history as the desktop's Edit menu shows it: the words of the step undo or
// redo would take ("Apply Chord Builder on Switched socket 3"; "" when none), and whether
// the document differs from what was last read or saved.
export interface HistoryState {
  canUndo: boolean;
  canRedo: boolean;
  undoText: string;
  redoText: string;
  steps: number;
  modified: boolean;
}

// Every Apply is one step; load and loadJson start the history anew.
export declare class Document {
  constructor(); // a new configuration
  load(bytes: Uint8Array): LoadResult; // unchanged when not ok
  toBytes(): Uint8Array; // the file's bytes, as blent-cli import writes them
  toJson(): string; // as blent-cli show --json
  loadJson(text: string): JsonLoadResult; // as blent-cli import
  compare(other: Document): string; // as blent-cli diff --json
  title(): string;
  description(): string;
  sockets(): SocketInfo[];
  cardUsage(): CardUsage;
  describe(socket: number): string;
  describeAll(): void;
  socketRecord(socket: number): Uint8Array; // as stored: length + 2 bytes, empty for none
  history(): HistoryState;
  // Not ok: nothing to undo. midi: the set-up the audition output then hears.
  undo(): { ok: boolean; history: HistoryState; midi: Uint8Array };
  redo(): { ok: boolean; history: HistoryState; midi: Uint8Array };
  markSaved(): HistoryState; // the page saved toBytes(): unmodified from here
  // Read Configuration from Card: the card module's file bytes replace the document as one
  // undo step (described, named "From Memory Card", unmodified); unchanged when not ok.
  readFromCard(bytes: Uint8Array): LoadResult;
  fileName(): string; // the name the page shows; a card read's undo gives the old one back
  setFileName(name: string): void; // unmodified: the saved state under that name
  delete(): void; // frees the module's memory; call when done
}

export interface MessageShown {
  text: string;
  caption: string;
  icon: "none" | "error" | "warning" | "information" | "question";
}

// What the page draws: every editor's fields, then its kind's own: drum sound,
// soundListSelection, velocity; digital output channel, lamps, filter, triggerNote; chord
// notes [{channel, note, velocity}], channel, lamps, velocity, rootEntry, typeEntry,
// typeListEnabled; controller lowest, highest, falling, messageKind (0 aftertouch, 1 pitch
// bend, 2 controller), controllerListEnabled, controllerNumber, controllerListSelection,
// activeChannels, lamps; scale scale, keyEntry, keyListEnabled, channel, lamps, velocity,
// velocityEnabled, velocityText, lowNote, highNote, dragging; multiple chords chords
// [{enabled, point, notes}], displayedChord, channel, lamps, velocity, timeout, rootEntry,
// typeEntry, typeListEnabled; user sequence blockNumber, listLines, listCurrent (index or
// null), listSelected (indices), listButtons {moveUp, moveDown, insert, remove}, channel, lamps,
// velocity, velocityEnabled, velocityText. None: the common fields only. Every kind with a
// keyboard also has keyboard (its KeyboardVariant) and keys (KeyState[]).
export interface EditorState {
  socket: number;
  kind: number; // the function list's code
  kindName: string;
  changed: boolean;
  applyEnabled: boolean;
  cancelEnabled: boolean;
  description: string;
  workingRecord: Uint8Array;
  hasAdvanced: boolean; // the page has "Advanced Properties"
  advanced: AdvancedState | null; // the advanced dialog while it is open
  hasAudition: boolean; // the page has "Audition"
  // The audition while it is open: the stimulus slider (0-100), the level it plays, and
  // the period of the time-out timer the page runs (calling auditionTimer) while set.
  audition: { position: number; level: number; timerPeriod: number | null } | null;
  [field: string]: unknown;
}

// An open advanced dialog: its caption and the groups its kind shows (chord: threshold,
// direction, timeout; drum: threshold, direction; multiple chords: threshold, timeout;
// scale: velocityControl, decreasing, timeout; user sequence: velocityControl, timeout).
export interface AdvancedState {
  caption: string;
  threshold?: { position: number; enabled: boolean; text: string }; // 0-100 %
  direction?: "rising" | "falling";
  timeout?: { position: number; text: string; on: boolean }; // position 1-10
  velocityControl?: { on: boolean; socketButton: number | null }; // button 1-8
  decreasing?: boolean;
}

export interface EditorReply {
  ok: boolean; // false: refused (the messages say why) or no such command
  messages: MessageShown[];
  // What the desktop sends to the audition output for the call (a key's note-on, the
  // audition's set-up and notes), complete MIDI messages one after another; often empty.
  midi: Uint8Array;
  state: EditorState;
}

// A socket page over a document, which must outlive it; after the document's load or
// loadJson, selectSocket again to show what it now holds. Commands by kind: drum
// selectSound(n), releaseKey(note), moveVelocity(v); digital output pressChannel(button
// 1-16), setFilter(on), pressKey(note), releaseKey(); chord selectChannel(0-15),
// moveVelocity(v), selectRoot(entry), selectType(type), pressKey(note), pickVelocity(note);
// controller moveSliders(low, high), pressChannel(button 1-16), chooseMessageKind(k),
// selectController(n), controllerListNotified(), setFalling(on); scale pressChannel(button
// 1-16), selectScale(scale, keyEntry), moveVelocity(v), beginRangeDrag(note),
// dragOntoKey(note), endRangeDrag(), dragOutsideKeys(x, frameWidth); multiple chords
// selectChannel, moveVelocity, selectRoot, selectType, displayChord(0-3), pressKey,
// pickVelocity, setChordEnabled(chord 0-3, ticked); user sequence pressChannel(button),
// moveVelocity(v), setSelection([indices], current or null), moveUp(), moveDown(),
// insert(), removeSelected(), pressKey(note). The keys' releases, which sound the
// note-offs: chord and multiple chords releaseKey(), drum releaseKey(note) (the sound is
// chosen on release), user sequence releaseKey(note whose press sounded).
// The advanced dialog (openAdvanced, then advancedCommand, then closeAdvanced: true for
// "Close", false for the close box) is modal: while open, the other calls are refused.
// Its commands: moveThreshold(percent), rising(), falling(), moveTimeout(position),
// setTimeoutOn(on), setVelocityControlled(on), pressSocketButton(button 1-8),
// setDecreasing(on), defaults(), each where the kind's dialog has that control.
export declare class Editor {
  constructor(document: Document);
  selectSocket(socket: number): EditorReply;
  changeKind(kindCode: number): EditorReply;
  command(name: string, args: unknown[]): EditorReply;
  apply(): EditorReply;
  cancel(): EditorReply;
  state(): EditorState;
  openAdvanced(): EditorReply;
  advancedCommand(name: string, args: unknown[]): EditorReply;
  closeAdvanced(withClose: boolean): EditorReply;
  // "Audition" (the record is built first; a refusal is in the messages), modal; false
  // hasOutput refuses it with the desktop's words. The slider, the timer's tick, the end.
  audition(hasOutput: boolean): EditorReply;
  auditionSlider(position: number): EditorReply;
  auditionTimer(): EditorReply;
  closeAudition(): EditorReply;
  // The document's undo and redo, then the socket shown from what it holds.
  undo(): EditorReply;
  redo(): EditorReply;
  delete(): void;
}

export interface ProgramMapRow {
  program: number | null; // index in choices(channel); null: the list cannot show it
  volume: number; // 0-127
  pan: number; // -64 (left) to 63
  reverb: number;
  chorus: number;
  included: boolean;
}

export interface ProgramMapState {
  rows: ProgramMapRow[]; // channels 1-16
  additionalData: string; // System Exclusive bytes, "F0 7E 7F 09 01 F7 "
  changed: boolean;
  open: boolean; // false once OK took it or Cancel ended it
}

export interface ProgramMapReply {
  ok: boolean;
  messages: MessageShown[];
  state: ProgramMapState;
  midi?: Uint8Array; // OK: the set-up the audition output then hears
  history?: HistoryState; // OK: one undo step "Program Map" when the table changed
}

// "Program Mapping" on a document, which must outlive it. Commands: selectProgram(channel
// 0-15, index), setVolume(channel, v), setPan(channel, v), setReverb(channel, v),
// setChorus(channel, v), setIncluded(channel, on), setAdditionalData(text); numbers are
// held in their ranges. OK refuses data not in the written form or too large a block.
export declare class ProgramMap {
  constructor(document: Document);
  state(): ProgramMapState;
  choices(channel: number): string[];
  command(name: string, args: unknown[]): ProgramMapReply;
  ok(): ProgramMapReply;
  cancel(): ProgramMapReply;
  delete(): void;
}

export interface DescriptionState {
  title: string;
  description: string;
  sockets: string[]; // the sixteen socket descriptions
  changed: boolean;
  open: boolean;
}

// "Edit Configuration Description" on a document, which must outlive it. Commands:
// setTitle(text), setDescription(text), setSocket(socket 0-15, text). OK takes every box
// into its field, cut with a message when too long, and is one undo step
// "Configuration Description" when something changed.
export declare class Description {
  constructor(document: Document);
  state(): DescriptionState;
  command(name: string, args: unknown[]): { ok: boolean; messages: MessageShown[]; state: DescriptionState };
  ok(): { ok: boolean; messages: MessageShown[]; state: DescriptionState; history?: HistoryState };
  cancel(): { ok: boolean; messages: MessageShown[]; state: DescriptionState };
  delete(): void;
}

// The player: the configuration played as the box plays it from sensor levels the page
// gives, on the page's clock (milliseconds, e.g. performance.now()). Every buffer that goes
// out reaches sink with the time it stands for (a time-out's own time even when polled
// late), ready for Web MIDI's timed send. start() takes the document as it stands; start
// again after a change. The document must outlive the player.
export declare class Player {
  constructor(document: Document, clock: () => number,
              sink: (bytes: Uint8Array, time: number) => void);
  start(): { ok: boolean; messages: MessageShown[] }; // silent sockets, then the set-up
  stop(): void; // the set-up again, which silences every note
  setLevel(socket: number, level: number): void; // 0-127; switched sockets 0 or 127
  poll(): void; // the time-outs due by now; call it at state().nextDeadline
  allNotesOff(): void;
  state(): { levels: number[]; lit: boolean[]; nextDeadline: number | null };
  delete(): void;
}

// The Play window's recording, on the page's clock (milliseconds): begin keeps the
// document's set-up first, add every buffer the player sent with its time, end adds a
// note-off for every note still sounding; midiFile is the desktop's Standard MIDI File
// (format 0, 480 ticks per quarter at 120 bpm). The document must outlive it.
export declare class Recorder {
  constructor(document: Document);
  begin(at: number): void;
  add(at: number, bytes: Uint8Array): void;
  end(at: number): void;
  isRecording(): boolean;
  isEmpty(): boolean;
  length(): number; // seconds to the last message kept
  midiFile(): Uint8Array;
  delete(): void;
}

// The virtual box: the core's answers to the box's requests, its card and its faults, each
// reply with the time (of the page's clock, in milliseconds) it is due; the page's transport
// hands them to trimbelo-card's CardBox.receive then. Faults as the native virtual box's:
// dropEvery, lateEvery, lateDelay (ms), duplicateEvery, wrongIdEvery, wrongCountEvery,
// corruptReplyEvery, corruption ("Nibble" | "Identification" | "Length"),
// cardRemovedAtTransfer, cardStopsAtTransfer, wrongByteAt, wireModel.
export declare class VirtualBox {
  constructor(cardSize: 512 | 2048 | 8192);
  respond(message: Uint8Array, at: number): { at: number; bytes: Uint8Array }[];
  insertCard(memory: Uint8Array): boolean;
  insertCardBack(): void;
  removeCard(): void;
  hasCard(): boolean;
  cardMemory(): Uint8Array;
  setCardCondition(condition: "Ready" | "Reading" | "Unreadable"): void;
  setFirmware(major: number, minor: number): void;
  setFaults(faults: Record<string, number | string | boolean>): void;
  requestsReceived(): number;
  lastSelectedConfiguration(): number;
  delete(): void;
}

// A keyboard's notes as the core counts them (KeyboardModel): names "C#/Db3", the C keys'
// labels (null on the others), the scroll position it opens at for visibleKeys white keys.
export interface KeyboardInfo {
  firstNote: number;
  lastNote: number;
  startPosition: number;
  largestPosition: number;
  names: string[];
  labels: (string | null)[];
}

// A key as its editor colours it (EditorState.keys, first note to last).
export interface KeyState {
  fill: string; // "#rrggbb"
  label: string; // the label's colour on that fill
  selected: boolean; // coloured by the editor: a screen reader hears "selected"
}

export type KeyboardVariant =
  | "Chord" | "MultipleChords" | "Drum" | "DigitalOutput" | "Scale" | "UserSequence";

export interface PageLists {
  chordRoots: string[];
  chordTypes: string[];
  percussion: string[]; // the shipped percussion names, sound 0 first
  scales: string[]; // the scale page's pre-defined scales, 0-15
  scaleKeys: string[]; // its keys, C first
  controllers: string[]; // the shipped controller names, controller 0 first
  velocity: { min: number; max: number; tick: number };
}

export interface TrimbeloCore {
  Document: typeof Document;
  Editor: typeof Editor;
  VirtualBox: typeof VirtualBox;
  ProgramMap: typeof ProgramMap;
  Description: typeof Description;
  Player: typeof Player;
  Recorder: typeof Recorder;
  editorKinds(): { code: number; name: string }[];
  examples(): { fileName: string; bytes: Uint8Array }[];
  texts(): Record<string, string>;
  keyboardInfo(variant: KeyboardVariant, visibleKeys: number): KeyboardInfo | null;
  pageLists(): PageLists;
  cardSizeText(cardSizeBytes: number): string; // "16 Kbit"
  // The desktop's Compare With report of current against other (blent-cli diff's text
  // without colours); "" when they are the same.
  compareReport(current: Document, other: Document): string;
}

export default function createTrimbeloCore(options?: {
  wasmBinary?: ArrayBuffer | Uint8Array;
  locateFile?: (path: string, prefix: string) => string;
}): Promise<TrimbeloCore>;
