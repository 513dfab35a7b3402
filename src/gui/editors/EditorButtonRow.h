#pragma once

#include <QWidget>

class QPushButton;

namespace trimbelo {
class EditorModel;
}

namespace trimbelo::gui {

// The buttons along the foot of an editor: "Apply" and "Cancel", and, for the editors
// that have them, "Advanced Properties" and "Audition".
class EditorButtonRow : public QWidget {
    Q_OBJECT
public:
    struct Buttons {
        bool advanced = true;
        bool audition = true;
    };

    explicit EditorButtonRow(Buttons buttons, QWidget* parent = nullptr);

    QPushButton* apply() const { return apply_; }
    QPushButton* cancel() const { return cancel_; }
    // Nothing for an editor without them.
    QPushButton* advanced() const { return advanced_; }
    QPushButton* audition() const { return audition_; }

    void setApplyCancelEnabled(bool apply, bool cancel);
    // Apply and Cancel as the model's changed state allows.
    void follow(const EditorModel& model);

Q_SIGNALS:
    void applyClicked();
    void cancelClicked();
    void advancedClicked();
    void auditionClicked();

private:
    QPushButton* apply_;
    QPushButton* cancel_;
    QPushButton* advanced_ = nullptr;
    QPushButton* audition_ = nullptr;
};

} // namespace trimbelo::gui
