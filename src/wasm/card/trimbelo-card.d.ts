// TypeScript declarations of trimbelo-card.js, the card operations' module (card-api.js).

/** The box's ports as the page has them: Web MIDI, or a virtual box in the page. */
export interface CardTransport {
  /** Sends one whole System Exclusive message; false (or a throw) when the port is not open. */
  send(bytes: Uint8Array): boolean | void;
}

/** The page's clock in milliseconds; by default performance.now() and setTimeout. */
export interface CardClock {
  now(): number;
  setTimeout(callback: () => void, ms: number): unknown;
  clearTimeout(id: unknown): void;
}

export type MessageIcon = "None" | "Error" | "Warning" | "Information" | "Question";
export type MessageButtons = "Ok" | "OkHelp" | "YesNo" | "YesNoCancel";
export type MessageAnswer = "Ok" | "Yes" | "No" | "Cancel";

/** One message box of a card operation, as the desktop shows it. */
export interface CardMessage {
  text: string;
  caption: string;
  icon: MessageIcon;
  buttons: MessageButtons;
  defaultButton: MessageAnswer;
  /** The help page and anchor of a card message with Help; "" otherwise. */
  helpTopic: string;
}

export interface TransferProgress {
  phase: "Writing" | "Reading" | "Verifying";
  block: number;
  blocks: number;
  /** The progress dialog's words: "Writing block 3 of 33". */
  text: string;
}

export interface CardBoxOptions {
  transport: CardTransport;
  /**
   * Shows a message and gives the answer. An answer the buttons do not offer, a throw or a
   * rejection answers No (Cancel for Yes/No/Cancel). Without it every message takes its
   * default answer.
   */
  ask?(message: CardMessage): MessageAnswer | Promise<MessageAnswer>;
  /** The FORMAT dialog: the card size in Kbit, or null when cancelled. */
  chooseFormat?(): 4 | 16 | 64 | null | Promise<4 | 16 | 64 | null>;
  /** Block n of m, as each block has gone. */
  progress?(progress: TransferProgress): void;
  clock?: CardClock;
}

/** Success, or the core's Result by name: "Failed", "RepliesUnmatched", "ReadsDiffer", ... */
export interface CardOutcome {
  ok: boolean;
  result: string;
}

/** What the read needs of trimbelo-core's Document. */
export interface CardDocument {
  toBytes(): Uint8Array;
  load(bytes: Uint8Array): { ok: boolean; warnings?: unknown[] };
  describeAll(): void;
}

export interface CardStatus {
  /** "2.1" */
  firmware: string;
  /** "16 Kbit", or "-" unless the card is ready */
  cardSize: string;
  /** none, reading, ready, not formatted, unreadable */
  cardState: string;
  writeProtected: boolean;
  copyProtected: boolean;
}

/**
 * One box: the core's card operations over the page's transport. One operation runs at a
 * time in the module; a second call while one runs is rejected (an Error named
 * "CardOperationRunning"). Every message is asked through `ask` where it arises.
 */
export declare class CardBox {
  constructor(options: CardBoxOptions);
  /** A message the box sent; call it as it arrives, also while an operation runs. */
  receive(bytes: Uint8Array): void;
  readonly busy: boolean;
  /** The card size the usage gauge is measured against (2048 until a ready card is seen). */
  readonly cardSize: number;
  /** Read the card back after a write and compare (on at start). */
  verifyAfterWriting: boolean;
  /** Read every block twice and compare (off at start; backups always do). */
  carefulReading: boolean;

  write(document: Pick<CardDocument, "toBytes">): Promise<CardOutcome>;
  /** The document is loaded from the card and its sockets described only on success. */
  read(document: CardDocument): Promise<CardOutcome & { bytes?: Uint8Array; warnings?: unknown[] }>;
  /** The backup file's bytes on success. */
  backup(): Promise<CardOutcome & { bytes?: Uint8Array }>;
  restore(backup: Uint8Array): Promise<CardOutcome>;
  format(): Promise<CardOutcome>;
  erase(): Promise<CardOutcome>;
  toggleWriteProtect(): Promise<CardOutcome>;
  toggleCopyProtect(): Promise<CardOutcome>;
  status(): Promise<CardOutcome & { status?: CardStatus }>;
  /** Lets the box go; false while an operation runs. */
  close(): boolean;
}

export interface TrimbeloCardModule {
  CardBox: typeof CardBox;
}

export default function createTrimbeloCard(options?: {
  wasmBinary?: ArrayBuffer | Uint8Array;
}): Promise<TrimbeloCardModule>;
