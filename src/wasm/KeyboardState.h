#pragma once

#include "editors/keyboard/KeyColours.h"
#include "editors/keyboard/KeyboardModel.h"

#include <emscripten/val.h>

#include <string>
#include <string_view>

namespace trimbelo {
class ChordModel;
class DigitalOutputEditorModel;
class DrumModel;
class MultipleChordModel;
class ScaleEditorModel;
class UserSequenceEditorModel;
} // namespace trimbelo

namespace trimbelo::wasm {

// The variant each editor's page draws (as the desktop pages configure their keyboard).
KeyboardVariant keyboardVariantOf(const DrumModel&);
KeyboardVariant keyboardVariantOf(const DigitalOutputEditorModel&);
KeyboardVariant keyboardVariantOf(const ChordModel&);
KeyboardVariant keyboardVariantOf(const ScaleEditorModel&);
KeyboardVariant keyboardVariantOf(const MultipleChordModel&);
KeyboardVariant keyboardVariantOf(const UserSequenceEditorModel&);

// "Drum", "Chord", ...: the name keyboardInfo takes.
std::string_view keyboardVariantName(KeyboardVariant variant);

// "#rrggbb" of a key colour, as a page's SVG takes it.
std::string cssColour(const Rgb& colour);

// The keys of a page's keyboard as the editor colours them, first note to last:
// [{fill, label, selected}] (label: the label's colour; selected: a fill other than the
// plain one, which a screen reader hears as "selected"). Only models with keys have them.
template <typename Model> void addKeyboardState(const Model& model, emscripten::val& state) {
    if constexpr (requires { model.keyFill(0); }) {
        const KeyboardModel keys(keyboardVariantOf(model));
        emscripten::val list = emscripten::val::array();
        for (int note = keys.firstNote(); note <= keys.lastNote(); ++note) {
            const Rgb fill = model.keyFill(note);
            emscripten::val key = emscripten::val::object();
            key.set("fill", cssColour(fill));
            key.set("label", cssColour(labelColour(fill)));
            key.set("selected", !(fill == plainKeyFill(note)));
            list.call<void>("push", key);
        }
        state.set("keyboard", std::string(keyboardVariantName(keyboardVariantOf(model))));
        state.set("keys", list);
    }
}

} // namespace trimbelo::wasm
