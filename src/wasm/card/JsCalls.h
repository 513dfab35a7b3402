#pragma once

#include <cstdint>

// The page's side of a card session (card-api.js), called from the core. The session's
// number picks its JavaScript object. wait, ask and chooseFormat suspend the module
// (Asyncify) until the promise the page gives settles.
namespace trimbelo::wasm::js {

// The transport: true when the message went out, false when the port is not open.
bool send(int session, const std::uint8_t* data, int size);
// The page's clock, in milliseconds.
double now(int session);
// Suspends until wake or the deadline (in milliseconds of the page's clock; infinity for
// none).
void wait(int session, double deadline);
void wake(int session);
// A message box; the answer's number (MessageAnswer).
int ask(int session, const char* text, const char* caption, int icon, int buttons,
        int defaultButton, const char* helpTopic);
// The FORMAT dialog: the CardFormat's number, or -1 when cancelled.
int chooseFormat(int session);
// Block n of m of a transfer (TransferPhase) with the progress dialog's words.
void progress(int session, int phase, int block, int blocks, const char* text);

} // namespace trimbelo::wasm::js
