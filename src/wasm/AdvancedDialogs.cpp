#include "AdvancedDialogs.h"

#include "EditorArgs.h"
#include "common/Texts.h"
#include "editors/chord/ChordModel.h"
#include "editors/drum/DrumModel.h"
#include "editors/multichord/MultipleChordModel.h"
#include "editors/scale/ScaleEditorModel.h"
#include "editors/usersequence/UserSequenceEditorModel.h"

namespace trimbelo::wasm {

using emscripten::val;

namespace {

val thresholdOf(const ThresholdSlider& slider) {
    val group = val::object();
    group.set("position", slider.position());
    group.set("enabled", slider.enabled());
    group.set("text", slider.text());
    return group;
}

std::string directionName(TriggerDirection direction) {
    return direction == TriggerDirection::Rising ? "rising" : "falling";
}

val timeoutOf(int position, const std::string& text, bool on) {
    val group = val::object();
    group.set("position", position);
    group.set("text", text);
    group.set("on", on);
    return group;
}

val timeoutOf(const TimeoutSlider& slider) {
    return timeoutOf(slider.position(), slider.text(), slider.on());
}

val velocityControlOf(const VelocityControlGroup& group) {
    val control = val::object();
    control.set("on", group.velocityControlled());
    val pressed = val::null();
    for (int button = 1; button <= kProportionalSocketButtons; ++button) {
        if (group.socketButtonPressed(button)) {
            pressed = val(button);
        }
    }
    control.set("socketButton", pressed);
    return control;
}

// The commands every dialog with a "Timeout" group takes.
template <typename Dialog> void addTimeoutCommands(CommandTable<Dialog>& table) {
    table.emplace("moveTimeout", oneInt(&Dialog::moveTimeout));
    table.emplace("setTimeoutOn", oneBool(&Dialog::setTimeoutOn));
}

// And those of a "Velocity" group.
template <typename Dialog> void addVelocityCommands(CommandTable<Dialog>& table) {
    table.emplace("setVelocityControlled", oneBool(&Dialog::setVelocityControlled));
    table.emplace("pressSocketButton", oneInt(&Dialog::pressSocketButton));
}

// Chord: a copy of direction, threshold and time-out, taken back only by "Close".
void stateOf(const ChordAdvanced& dialog, val& state) {
    const ChordAdvancedSettings& s = dialog.settings();
    state.set("caption", std::string(texts::kChordAdvancedCaption));
    state.set("threshold", thresholdOf(s.threshold));
    state.set("direction", directionName(s.direction));
    state.set("timeout", timeoutOf(s.timeout));
}

const CommandTable<ChordAdvanced>& commandsOf(const ChordAdvanced&) {
    static const CommandTable<ChordAdvanced> table = [] {
        CommandTable<ChordAdvanced> t{
            {"moveThreshold", oneInt(&ChordAdvanced::moveThreshold)},
            {"rising", noArg(&ChordAdvanced::rising)},
            {"falling", noArg(&ChordAdvanced::falling)},
            {"defaults", noArg(&ChordAdvanced::defaults)},
        };
        addTimeoutCommands(t);
        return t;
    }();
    return table;
}

void close(ChordModel& model, const ChordAdvanced& dialog, bool withClose) {
    if (withClose) {
        model.closeAdvanced(dialog);
    }
}

// Drum: every command changes the record at once; either ending only ends the dialog.
void stateOf(const DrumAdvanced& dialog, val& state) {
    state.set("caption", std::string(texts::kDrumAdvancedCaption));
    state.set("threshold", thresholdOf(dialog.threshold()));
    state.set("direction", directionName(dialog.direction()));
}

const CommandTable<DrumAdvanced>& commandsOf(const DrumAdvanced&) {
    static const CommandTable<DrumAdvanced> table{
        {"moveThreshold", oneInt(&DrumAdvanced::moveThreshold)},
        {"rising", noArg(&DrumAdvanced::rising)},
        {"falling", noArg(&DrumAdvanced::falling)},
        {"defaults", noArg(&DrumAdvanced::defaults)},
    };
    return table;
}

void close(DrumModel&, const DrumAdvanced&, bool) {}

// Multiple chords: the displayed chord's point and the shared time-out, by "Close".
void stateOf(const MultipleChordAdvanced& dialog, val& state) {
    const MultipleChordAdvancedSettings& s = dialog.settings();
    state.set("caption", std::string(texts::kMultipleChordAdvancedCaption));
    state.set("threshold", thresholdOf(s.threshold));
    state.set("timeout", timeoutOf(s.timeout));
}

const CommandTable<MultipleChordAdvanced>& commandsOf(const MultipleChordAdvanced&) {
    static const CommandTable<MultipleChordAdvanced> table = [] {
        CommandTable<MultipleChordAdvanced> t{
            {"moveThreshold", oneInt(&MultipleChordAdvanced::moveThreshold)},
            {"defaults", noArg(&MultipleChordAdvanced::defaults)},
        };
        addTimeoutCommands(t);
        return t;
    }();
    return table;
}

void close(MultipleChordModel& model, const MultipleChordAdvanced& dialog, bool withClose) {
    if (withClose) {
        model.closeAdvanced(dialog);
    }
}

// Scale: every control changes the editor at once; however it ends, the editor counts
// as changed.
void stateOf(const ScaleAdvanced& dialog, val& state) {
    state.set("caption", std::string(texts::kScaleAdvancedCaption));
    state.set("velocityControl", velocityControlOf(dialog));
    state.set("decreasing", dialog.decreasing());
    state.set("timeout",
              timeoutOf(dialog.timeoutPosition(), dialog.timeoutText(), dialog.timeoutOn()));
}

const CommandTable<ScaleAdvanced>& commandsOf(const ScaleAdvanced&) {
    static const CommandTable<ScaleAdvanced> table = [] {
        CommandTable<ScaleAdvanced> t{
            {"setDecreasing", oneBool(&ScaleAdvanced::setDecreasing)},
            {"defaults", noArg(&ScaleAdvanced::defaults)},
        };
        addTimeoutCommands(t);
        addVelocityCommands(t);
        return t;
    }();
    return table;
}

void close(ScaleEditorModel& model, const ScaleAdvanced&, bool) {
    model.advancedClosed();
}

// User sequence: the velocity group acts at once, the time-out is a copy for "Close".
void stateOf(const UserSequenceAdvanced& dialog, val& state) {
    state.set("caption", std::string(texts::kUserSequenceAdvancedCaption));
    state.set("velocityControl", velocityControlOf(dialog));
    state.set("timeout",
              timeoutOf(dialog.timeoutPosition(), dialog.timeoutText(), dialog.timeoutOn()));
}

const CommandTable<UserSequenceAdvanced>& commandsOf(const UserSequenceAdvanced&) {
    static const CommandTable<UserSequenceAdvanced> table = [] {
        CommandTable<UserSequenceAdvanced> t{
            {"defaults", noArg(&UserSequenceAdvanced::defaults)},
        };
        addTimeoutCommands(t);
        addVelocityCommands(t);
        return t;
    }();
    return table;
}

void close(UserSequenceEditorModel& model, const UserSequenceAdvanced& dialog, bool withClose) {
    if (withClose) {
        model.closeAdvanced(dialog);
    } else {
        model.advancedDropped();
    }
}

// The dialog of one kind over its editor, which outlives it.
template <typename Model> class Opened final : public AdvancedDialog {
public:
    explicit Opened(Model& model) : model_(&model), dialog_(model.openAdvanced()) {}

    val state() const override {
        val state = val::object();
        stateOf(dialog_, state);
        return state;
    }
    bool command(const std::string& name, const val& args, CommandCall& call) override {
        return runCommand(commandsOf(dialog_), dialog_, name, args, call);
    }
    void close(bool withClose) override { wasm::close(*model_, dialog_, withClose); }

private:
    Model* model_;
    decltype(std::declval<Model&>().openAdvanced()) dialog_;
};

// The editors whose pages have "Advanced Properties".
template <typename... Models> struct EditorsWithAdvanced {
    static bool has(const EditorModel& model) {
        return (... || (dynamic_cast<const Models*>(&model) != nullptr));
    }
    static std::unique_ptr<AdvancedDialog> open(EditorModel& model) {
        std::unique_ptr<AdvancedDialog> dialog;
        (..., (dialog = dialog ? std::move(dialog) : openIf<Models>(model)));
        return dialog;
    }

private:
    template <typename Model> static std::unique_ptr<AdvancedDialog> openIf(EditorModel& model) {
        auto* m = dynamic_cast<Model*>(&model);
        return m != nullptr ? std::make_unique<Opened<Model>>(*m) : nullptr;
    }
};

using WithAdvanced = EditorsWithAdvanced<ChordModel, DrumModel, MultipleChordModel,
                                         ScaleEditorModel, UserSequenceEditorModel>;

} // namespace

bool hasAdvancedDialog(const EditorModel& model) {
    return WithAdvanced::has(model);
}

std::unique_ptr<AdvancedDialog> openAdvancedDialog(EditorModel& model) {
    return WithAdvanced::open(model);
}

} // namespace trimbelo::wasm
