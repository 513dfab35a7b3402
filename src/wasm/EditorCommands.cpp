#include "EditorCommands.h"

#include "EditorArgs.h"
#include "KeyboardState.h"
#include "editors/chord/ChordModel.h"
#include "editors/controller/ControllerEditorModel.h"
#include "editors/digitaloutput/DigitalOutputEditorModel.h"
#include "editors/drum/DrumModel.h"
#include "editors/multichord/MultipleChordModel.h"
#include "editors/scale/ScaleEditorModel.h"
#include "editors/usersequence/UserSequenceEditorModel.h"

#include <type_traits>

namespace trimbelo::wasm {

using emscripten::val;

namespace {

val optionalInt(const std::optional<int>& n) {
    return n ? val(*n) : val::null();
}

void stateOf(const DrumModel& drum, val& state) {
    state.set("sound", drum.sound());
    state.set("soundListSelection", optionalInt(drum.soundListSelection()));
    state.set("velocity", drum.velocity().position());
}

bool commandOf(DrumModel& drum, const std::string& name, const val& args, CommandCall& call) {
    static const CommandTable<DrumModel> table{
        {"selectSound", oneInt(&DrumModel::selectSound)},
        {"releaseKey", oneInt(&DrumModel::releaseKey)},
        {"moveVelocity", oneInt(&DrumModel::moveVelocity)},
    };
    return runCommand(table, drum, name, args, call);
}

void stateOf(const DigitalOutputEditorModel& editor, val& state) {
    state.set("channel", editor.channels().current());
    state.set("lamps", lampsOf(editor.channels()));
    state.set("filter", editor.filter());
    state.set("triggerNote", editor.triggerNote());
}

bool commandOf(DigitalOutputEditorModel& editor, const std::string& name, const val& args,
               CommandCall& call) {
    using Model = DigitalOutputEditorModel;
    static const CommandTable<Model> table{
        {"pressChannel", oneInt(&Model::pressChannel)},
        {"pressKey", oneInt(&Model::pressKey)},
        {"releaseKey", noArg(&Model::releaseKey)},
        {"setFilter", oneBool(&Model::setFilter)},
    };
    return runCommand(table, editor, name, args, call);
}

// [{channel, note, velocity}] of a chord.
val notesOf(const ChordNotes& chordNotes) {
    val notes = val::array();
    for (const ChordNote& n : chordNotes.notes()) {
        val note = val::object();
        note.set("channel", n.channel());
        note.set("note", n.note);
        note.set("velocity", n.velocity);
        notes.call<void>("push", note);
    }
    return notes;
}

void stateOf(const ChordModel& chord, val& state) {
    state.set("notes", notesOf(chord.notes()));
    state.set("channel", chord.currentChannel());
    state.set("lamps", lampsOf(chord.channelButtons()));
    state.set("velocity", chord.velocity().position());
    state.set("rootEntry", chord.rootEntry());
    state.set("typeEntry", chord.typeEntry());
    state.set("typeListEnabled", chord.typeListEnabled());
}

bool commandOf(ChordModel& chord, const std::string& name, const val& args, CommandCall& call) {
    static const CommandTable<ChordModel> table{
        {"selectChannel", oneInt(&ChordModel::selectChannel)},
        {"moveVelocity", oneInt(&ChordModel::moveVelocity)},
        {"selectRoot", oneInt(&ChordModel::selectRoot)},
        {"selectType", oneInt(&ChordModel::selectType)},
        {"pressKey", thenSend(oneInt(&ChordModel::pressKey), &ChordModel::pressMessages)},
        {"releaseKey", sendOnly(&ChordModel::releaseMessages)},
        {"pickVelocity", oneInt(&ChordModel::pickVelocity)},
    };
    return runCommand(table, chord, name, args, call);
}

void stateOf(const ControllerEditorModel& editor, val& state) {
    state.set("lowest", editor.lowest());
    state.set("highest", editor.highest());
    state.set("falling", editor.falling());
    state.set("messageKind", static_cast<int>(editor.messageKind()));
    state.set("controllerListEnabled", editor.controllerListEnabled());
    state.set("controllerNumber", editor.controllerNumber());
    state.set("controllerListSelection", optionalInt(editor.controllerListSelection()));
    val channels = val::array();
    for (const int c : editor.activeChannels()) {
        channels.call<void>("push", c);
    }
    state.set("activeChannels", channels);
    state.set("lamps", lampsOf(editor.channels()));
}

bool commandOf(ControllerEditorModel& editor, const std::string& name, const val& args,
               CommandCall& call) {
    using Model = ControllerEditorModel;
    static const CommandTable<Model> table{
        {"moveSliders", twoInts(&Model::moveSliders)},
        {"pressChannel", oneInt(&Model::pressChannel)},
        {"selectController", oneInt(&Model::selectController)},
        {"controllerListNotified", noArg(&Model::controllerListNotified)},
        {"setFalling", oneBool(&Model::setFalling)},
        // 0 aftertouch, 1 pitch bend, 2 controller.
        {"chooseMessageKind",
         [](Model& m, const val& args, CommandCall&) {
             const auto kind = intArg(args, 0);
             if (!kind || *kind < 0 ||
                 *kind > static_cast<int>(ControllerMessageKind::Controller)) {
                 return false;
             }
             m.chooseMessageKind(static_cast<ControllerMessageKind>(*kind));
             return true;
         }},
    };
    return runCommand(table, editor, name, args, call);
}

void stateOf(const ScaleEditorModel& editor, val& state) {
    state.set("scale", editor.scale());
    state.set("keyEntry", editor.keyEntry());
    state.set("keyListEnabled", editor.keyListEnabled());
    state.set("channel", editor.channels().current());
    state.set("lamps", lampsOf(editor.channels()));
    state.set("velocity", editor.velocity().position());
    state.set("velocityEnabled", editor.velocityEnabled());
    state.set("velocityText", editor.velocityText());
    state.set("lowNote", editor.lowNote());
    state.set("highNote", editor.highNote());
    state.set("dragging", editor.dragging());
}

bool commandOf(ScaleEditorModel& editor, const std::string& name, const val& args,
               CommandCall& call) {
    using Model = ScaleEditorModel;
    static const CommandTable<Model> table{
        {"pressChannel", oneInt(&Model::pressChannel)},
        {"selectScale", twoInts(&Model::selectScale)},
        {"moveVelocity", oneInt(&Model::moveVelocity)},
        {"beginRangeDrag", oneInt(&Model::beginRangeDrag)},
        {"dragOntoKey", oneInt(&Model::dragOntoKey)},
        {"endRangeDrag", noArg(&Model::endRangeDrag)},
        {"endRangeAt", oneInt(&Model::endRangeAt)},
        {"dragOutsideKeys", twoInts(&Model::dragOutsideKeys)},
    };
    return runCommand(table, editor, name, args, call);
}

void stateOf(const MultipleChordModel& model, val& state) {
    val chords = val::array();
    for (const MultipleChordEntry& entry : model.chords()) {
        val chord = val::object();
        chord.set("enabled", entry.enabled);
        chord.set("point", entry.point);
        chord.set("notes", notesOf(entry.notes));
        chords.call<void>("push", chord);
    }
    state.set("chords", chords);
    state.set("displayedChord", model.displayedChord());
    state.set("channel", model.currentChannel());
    state.set("lamps", lampsOf(model.channelButtons()));
    state.set("velocity", model.velocity().position());
    state.set("timeout", model.timeout());
    state.set("rootEntry", model.rootEntry());
    state.set("typeEntry", model.typeEntry());
    state.set("typeListEnabled", model.typeListEnabled());
}

bool commandOf(MultipleChordModel& model, const std::string& name, const val& args,
               CommandCall& call) {
    using Model = MultipleChordModel;
    static const CommandTable<Model> table{
        {"selectChannel", oneInt(&Model::selectChannel)},
        {"moveVelocity", oneInt(&Model::moveVelocity)},
        {"selectRoot", oneInt(&Model::selectRoot)},
        {"selectType", oneInt(&Model::selectType)},
        {"displayChord", oneInt(&Model::displayChord)},
        {"pressKey", thenSend(oneInt(&Model::pressKey), &Model::pressMessages)},
        {"releaseKey", sendOnly(&Model::releaseMessages)},
        {"pickVelocity", oneInt(&Model::pickVelocity)},
        {"setChordEnabled",
         [](Model& m, const val& args, CommandCall& c) {
             const auto chord = intArg(args, 0);
             const auto ticked = boolArg(args, 1);
             if (!chord || !ticked || *chord < 0 || *chord >= kMultipleChordCount) {
                 return false;
             }
             m.setChordEnabled(*chord, *ticked, c.prompter);
             return true;
         }},
    };
    return runCommand(table, model, name, args, call);
}

void stateOf(const UserSequenceEditorModel& editor, val& state) {
    state.set("blockNumber", editor.blockNumber());
    val lines = val::array();
    for (const std::string& line : editor.listLines()) {
        lines.call<void>("push", line);
    }
    state.set("listLines", lines);
    // The list's selection and its four buttons, as the desktop's list shows them.
    const SequenceList& list = editor.list();
    const auto current = list.current();
    state.set("listCurrent", current ? val(static_cast<int>(*current)) : val::null());
    val selected = val::array();
    for (const std::size_t entry : list.selected()) {
        selected.call<void>("push", static_cast<int>(entry));
    }
    state.set("listSelected", selected);
    const SequenceListButtons buttons = list.buttons();
    val enabled = val::object();
    enabled.set("moveUp", buttons.moveUp);
    enabled.set("moveDown", buttons.moveDown);
    enabled.set("insert", buttons.insert);
    enabled.set("remove", buttons.remove);
    state.set("listButtons", enabled);
    state.set("channel", editor.channels().current());
    state.set("lamps", lampsOf(editor.channels()));
    state.set("velocity", editor.velocity().position());
    state.set("velocityEnabled", editor.velocityEnabled());
    state.set("velocityText", editor.velocityText());
}

bool commandOf(UserSequenceEditorModel& editor, const std::string& name, const val& args,
               CommandCall& call) {
    using Model = UserSequenceEditorModel;
    static const CommandTable<Model> table{
        {"pressChannel", oneInt(&Model::pressChannel)},
        {"moveVelocity", oneInt(&Model::moveVelocity)},
        {"moveUp", noArg(&Model::moveUp)},
        {"moveDown", noArg(&Model::moveDown)},
        {"insert", noArg(&Model::insert)},
        {"removeSelected", noArg(&Model::removeSelected)},
        // The key's note-on (none when the 65th note is refused); its release takes the note
        // whose press sounded.
        {"pressKey", oneInt(&Model::pressKey)},
        {"releaseKey",
         [](Model& m, const val& args, CommandCall& call) {
             const auto note = intArg(args, 0);
             if (note) {
                 keepMidi(call, m.releaseKey(*note));
             }
             return note.has_value();
         }},
        // setSelection([indices], current index or null)
        {"setSelection",
         [](Model& m, const val& args, CommandCall&) {
             auto selected = indexListArg(args, 0);
             const auto current = intArg(args, 1);
             if (!selected || (!current && !args[1].isNull()) || (current && *current < 0)) {
                 return false;
             }
             m.setSelection(std::move(*selected),
                            current ? std::optional<std::size_t>(static_cast<std::size_t>(*current))
                                    : std::nullopt);
             return true;
         }},
    };
    return runCommand(table, editor, name, args, call);
}

// The model as Model (const when model is), or null when it is of another kind.
template <typename Model, typename Base> auto as(Base& model) {
    using Target = std::conditional_t<std::is_const_v<Base>, const Model, Model>;
    return dynamic_cast<Target*>(&model);
}

// Every kind but None, which shows the common state and takes no command.
template <typename Base, typename F> bool withModel(Base& model, F&& f) {
    if (auto* m = as<DrumModel>(model)) {
        return f(*m);
    }
    if (auto* m = as<DigitalOutputEditorModel>(model)) {
        return f(*m);
    }
    if (auto* m = as<ChordModel>(model)) {
        return f(*m);
    }
    if (auto* m = as<ControllerEditorModel>(model)) {
        return f(*m);
    }
    if (auto* m = as<ScaleEditorModel>(model)) {
        return f(*m);
    }
    if (auto* m = as<MultipleChordModel>(model)) {
        return f(*m);
    }
    if (auto* m = as<UserSequenceEditorModel>(model)) {
        return f(*m);
    }
    return false;
}

} // namespace

void addEditorState(const EditorModel& model, val& state) {
    withModel(model, [&](const auto& m) {
        stateOf(m, state);
        addKeyboardState(m, state);
        return true;
    });
}

bool runEditorCommand(EditorModel& model, const std::string& name, const val& args,
                      CommandCall& call) {
    return withModel(model, [&](auto& m) { return commandOf(m, name, args, call); });
}

} // namespace trimbelo::wasm
