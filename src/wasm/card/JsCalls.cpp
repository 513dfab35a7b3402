// The JavaScript bodies of JsCalls.h: each hands over to the object card-api.js keeps for
// the session (cardSessionOf).
#include "JsCalls.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(int, trimbelo_js_send, (int session, const std::uint8_t* data, int size), {
    return cardSessionOf(session).send(HEAPU8.slice(data, data + size)) ? 1 : 0;
});

EM_JS(double, trimbelo_js_now, (int session), {
    return cardSessionOf(session).now();
});

EM_ASYNC_JS(void, trimbelo_js_wait, (int session, double deadline), {
    await cardSessionOf(session).wait(deadline);
});

EM_JS(void, trimbelo_js_wake, (int session), {
    cardSessionOf(session).wake();
});

EM_ASYNC_JS(int, trimbelo_js_ask, (int session, const char* text, const char* caption, int icon,
                                   int buttons, int defaultButton, const char* helpTopic), {
    return await cardSessionOf(session).ask(UTF8ToString(text), UTF8ToString(caption), icon,
                                            buttons, defaultButton, UTF8ToString(helpTopic));
});

EM_ASYNC_JS(int, trimbelo_js_choose_format, (int session), {
    return await cardSessionOf(session).chooseFormat();
});

EM_JS(void, trimbelo_js_progress, (int session, int phase, int block, int blocks,
                                   const char* text), {
    cardSessionOf(session).progress(phase, block, blocks, UTF8ToString(text));
});
// clang-format on

} // namespace

namespace trimbelo::wasm::js {

bool send(int session, const std::uint8_t* data, int size) {
    return trimbelo_js_send(session, data, size) != 0;
}

double now(int session) {
    return trimbelo_js_now(session);
}

void wait(int session, double deadline) {
    trimbelo_js_wait(session, deadline);
}

void wake(int session) {
    trimbelo_js_wake(session);
}

int ask(int session, const char* text, const char* caption, int icon, int buttons,
        int defaultButton, const char* helpTopic) {
    return trimbelo_js_ask(session, text, caption, icon, buttons, defaultButton, helpTopic);
}

int chooseFormat(int session) {
    return trimbelo_js_choose_format(session);
}

void progress(int session, int phase, int block, int blocks, const char* text) {
    trimbelo_js_progress(session, phase, block, blocks, text);
}

} // namespace trimbelo::wasm::js
