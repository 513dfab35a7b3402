// trimbelo-card, the core's card operations, loaded when the page first talks to a box.
import type { CardBox, CardBoxOptions, TrimbeloCardModule } from 'trimbelo-core/trimbelo-card.d.ts';
import wasmUrl from 'trimbelo-core/trimbelo-card.wasm?url';

export type {
  CardBox, CardBoxOptions, CardClock, CardMessage, CardOutcome, CardStatus, MessageAnswer,
  TransferProgress,
} from 'trimbelo-core/trimbelo-card.d.ts';

let loading: Promise<TrimbeloCardModule> | null = null;

export function loadCardModule(): Promise<TrimbeloCardModule> {
  loading ??= import('trimbelo-core/trimbelo-card.js').then((m) =>
    (m.default as (o: { locateFile: () => string }) => Promise<TrimbeloCardModule>)({ locateFile: () => wasmUrl }));
  return loading;
}

export async function newCardBox(options: CardBoxOptions): Promise<CardBox> {
  const module = await loadCardModule();
  return new module.CardBox(options);
}
