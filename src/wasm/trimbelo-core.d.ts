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
  undo(): { ok: boolean; history: HistoryState }; // not ok: nothing to undo
  redo(): { ok: boolean; history: HistoryState };
  markSaved(): HistoryState; // the page saved toBytes(): unmodified from here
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
// typeEntry, typeListEnabled; user sequence blockNumber, listLines, channel, lamps,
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
// insert(), removeSelected(), pressKey(note).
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
  // The document's undo and redo, then the socket shown from what it holds.
  undo(): EditorReply;
  redo(): EditorReply;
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
  velocity: { min: number; max: number; tick: number };
}

export interface TrimbeloCore {
  Document: typeof Document;
  Editor: typeof Editor;
  editorKinds(): { code: number; name: string }[];
  examples(): { fileName: string; bytes: Uint8Array }[];
  texts(): Record<string, string>;
  keyboardInfo(variant: KeyboardVariant, visibleKeys: number): KeyboardInfo | null;
  pageLists(): PageLists;
  cardSizeText(cardSizeBytes: number): string; // "16 Kbit"
}

export default function createTrimbeloCore(options?: {
  wasmBinary?: ArrayBuffer | Uint8Array;
  locateFile?: (path: string, prefix: string) => string;
}): Promise<TrimbeloCore>;
