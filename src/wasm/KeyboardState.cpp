#include "KeyboardState.h"

namespace trimbelo::wasm {

KeyboardVariant keyboardVariantOf(const DrumModel&) {
    return KeyboardVariant::Drum;
}
KeyboardVariant keyboardVariantOf(const DigitalOutputEditorModel&) {
    return KeyboardVariant::DigitalOutput;
}
KeyboardVariant keyboardVariantOf(const ChordModel&) {
    return KeyboardVariant::Chord;
}
KeyboardVariant keyboardVariantOf(const ScaleEditorModel&) {
    return KeyboardVariant::Scale;
}
KeyboardVariant keyboardVariantOf(const MultipleChordModel&) {
    return KeyboardVariant::MultipleChords;
}
KeyboardVariant keyboardVariantOf(const UserSequenceEditorModel&) {
    return KeyboardVariant::UserSequence;
}

} // namespace trimbelo::wasm
