#pragma once

#include <QPushButton>
#include <QWidget>

class QLabel;
class QSlider;

namespace trimbelo::gui {

// What every socket of the Play window shows: its name, its description, and whether it
// sounds (lit).
struct PlaySocketText {
    QString name;
    QString description;
};

// A switched socket: held down, the sensor is on (level 127); key 1-8 does the same.
class SwitchedSocketButton : public QPushButton {
    Q_OBJECT
public:
    SwitchedSocketButton(int socket, const PlaySocketText& text, QWidget* parent);
    void setLit(bool lit);
    bool isLit() const { return lit_; }

private:
    bool lit_ = false;
};

// A proportional socket: a vertical slider 0-127 (mouse, wheel, or the arrow and page
// keys once it has the focus), with its level under it.
class ProportionalSocketSlider : public QWidget {
    Q_OBJECT
public:
    ProportionalSocketSlider(int socket, const PlaySocketText& text, QWidget* parent);
    QSlider* slider() const { return slider_; }
    void setLit(bool lit);
    bool isLit() const { return lit_; }

Q_SIGNALS:
    void levelChanged(int level);

private:
    QSlider* slider_;
    QLabel* name_;
    QLabel* level_;
    bool lit_ = false;
};

} // namespace trimbelo::gui
