// The core's WebAssembly module: every rule, text and byte the page shows is its.
import createTrimbeloCore from 'trimbelo-core/trimbelo-core.js';
import wasmUrl from 'trimbelo-core/trimbelo-core.wasm?url';
import type { TrimbeloCore } from 'trimbelo-core/trimbelo-core.d.ts';

export type { TrimbeloCore };
export type {
  Document, Editor, EditorReply, EditorState, KeyState, KeyboardInfo, KeyboardVariant,
  MessageShown, PageLists, DescriptionState, HistoryState, ProgramMap, ProgramMapState, ProgramMapReply,
} from 'trimbelo-core/trimbelo-core.d.ts';

export function loadCore(): Promise<TrimbeloCore> {
  return createTrimbeloCore({ locateFile: () => wasmUrl });
}
