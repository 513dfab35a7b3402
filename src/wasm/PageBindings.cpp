// What the web page needs beside the documents and editors: the keyboards' notes and
// labels, the lists the pages show, the card size's name. Each from the core, as the
// desktop pages take them.
#include "KeyboardState.h"
#include "ShippedNameLists.h"
#include "device/CardSize.h"
#include "editors/chord/ChordNotes.h"
#include "editors/common/VelocitySlider.h"
#include "functions/NoteNames.h"
#include "functions/ScaleTable.h"

#include <emscripten/bind.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

namespace trimbelo::wasm {

using emscripten::val;

namespace {

constexpr std::array<std::pair<KeyboardVariant, std::string_view>, 6> kVariants{{
    {KeyboardVariant::Chord, "Chord"},
    {KeyboardVariant::MultipleChords, "MultipleChords"},
    {KeyboardVariant::Drum, "Drum"},
    {KeyboardVariant::DigitalOutput, "DigitalOutput"},
    {KeyboardVariant::Scale, "Scale"},
    {KeyboardVariant::UserSequence, "UserSequence"},
}};

std::optional<KeyboardVariant> variantNamed(const std::string& name) {
    for (const auto& [variant, variantName] : kVariants) {
        if (variantName == name) {
            return variant;
        }
    }
    return std::nullopt;
}

template <typename Names> val listOf(int count, Names&& name) {
    val list = val::array();
    for (int i = 0; i < count; ++i) {
        list.call<void>("push", std::string(name(i)));
    }
    return list;
}

// {firstNote, lastNote, startPosition, largestPosition, names, labels} of a keyboard of
// that variant showing visibleKeys white keys; null for an unknown variant.
val keyboardInfo(const std::string& variantName, int visibleKeys) {
    const auto variant = variantNamed(variantName);
    if (!variant) {
        return val::null();
    }
    const KeyboardModel model(*variant, visibleKeys);
    val info = val::object();
    info.set("firstNote", model.firstNote());
    info.set("lastNote", model.lastNote());
    info.set("startPosition", model.scrollPosition());
    info.set("largestPosition", model.largestPosition());
    val names = val::array();
    val labels = val::array();
    for (int note = model.firstNote(); note <= model.lastNote(); ++note) {
        names.call<void>("push", noteName(note));
        const auto label = keyLabel(note);
        labels.call<void>("push", label ? val(*label) : val::null());
    }
    info.set("names", names);
    info.set("labels", labels);
    return info;
}

// The sliders' and lists' fixed contents the pages show.
val pageLists() {
    val lists = val::object();
    lists.set("chordRoots", listOf(kRootEntryCount, rootEntryName));
    lists.set("chordTypes", listOf(kChordTypeCount, chordTypeName));
    const NameLists percussion = shippedNameLists(NameListKind::Percussion);
    const NameList& sounds = percussion.current();
    lists.set("percussion", listOf(sounds.count, [&](int i) { return sounds.name(i); }));
    lists.set("scales", listOf(kScaleCount, &ScaleTable::name));
    lists.set("scaleKeys", listOf(12, pitchClassName));
    const NameLists controllers = shippedNameLists(NameListKind::Controllers);
    const NameList& named = controllers.current();
    lists.set("controllers",
              listOf(std::min(named.count, kNameCount), [&](int i) { return named.name(i); }));
    val velocity = val::object();
    velocity.set("min", VelocitySlider::kMin);
    velocity.set("max", VelocitySlider::kMax);
    velocity.set("tick", VelocitySlider::kTick);
    lists.set("velocity", velocity);
    return lists;
}

std::string cardSizeName(unsigned cardSizeBytes) {
    return std::string(cardSizeText(cardSizeBytes));
}

} // namespace

std::string cssColour(const Rgb& colour) {
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%06x", static_cast<unsigned>(colour.value()));
    return text.data();
}

std::string_view keyboardVariantName(KeyboardVariant variant) {
    for (const auto& [v, name] : kVariants) {
        if (v == variant) {
            return name;
        }
    }
    return {};
}

EMSCRIPTEN_BINDINGS(trimbelo_page) {
    emscripten::function("keyboardInfo", &keyboardInfo);
    emscripten::function("pageLists", &pageLists);
    emscripten::function("cardSizeText", &cardSizeName);
}

} // namespace trimbelo::wasm
