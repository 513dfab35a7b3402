#pragma once

#include "editors/EditorPage.h"

class QComboBox;

namespace trimbelo {
class ControllerEditorModel;
class Prompter;
} // namespace trimbelo

namespace trimbelo::gui {

class ChannelButtonRow;
class DirectionGroup;
class EditorButtonRow;
class MessageKindGroup;
class SliderRow;

// "Controller Configuration": the controller editor's panel over its model. The "Min" and
// "Max" sliders keep the lowest value below the highest, the channel buttons switch
// channels on and off, and the controller list is open only for "Controller".
class ControllerEditorPage : public EditorPage {
    Q_OBJECT
public:
    // model: the controller model (makeEditorModel); its controller names fill the list.
    ControllerEditorPage(std::unique_ptr<EditorModel> model, Prompter& prompter, QWidget* parent);

    ControllerEditorModel& controller() const;
    SliderRow* minRow() const { return min_; }
    SliderRow* maxRow() const { return max_; }
    ChannelButtonRow* channelButtons() const { return channels_; }
    MessageKindGroup* messageKind() const { return messageKind_; }
    QComboBox* controllerList() const { return controllerList_; }
    DirectionGroup* direction() const { return direction_; }
    EditorButtonRow* buttons() const { return buttons_; }

protected:
    void updateControls() override;

private:
    void slidersMoved();

    Prompter& prompter_;
    SliderRow* min_;
    SliderRow* max_;
    ChannelButtonRow* channels_;
    MessageKindGroup* messageKind_;
    QComboBox* controllerList_;
    DirectionGroup* direction_;
    EditorButtonRow* buttons_;
};

} // namespace trimbelo::gui
