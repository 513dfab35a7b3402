#include "mainwindow/FrontPanel.h"

#include "common/Texts.h"
#include "mainwindow/SocketButton.h"
#include "shared/UiText.h"
#include "widgets/Cursors.h"

#include <QPainter>

#include <algorithm>

namespace trimbelo::gui {

namespace {
constexpr int kColumns = 8;
constexpr int kColumnWidth = 56;
constexpr int kMarginX = 20;
constexpr int kNumbersY = 10;
constexpr int kNumbersHeight = 18;
constexpr int kSwitchedRowY = 32;
constexpr int kProportionalRowY = 80;
constexpr int kPanelHeight = 126;
const QColor kPanelNavy(0, 0, 128);
const QColor kPanelEdge(70, 90, 190);
const QColor kRowLine(40, 60, 170);

// The middle of a column in pixels: 20 + 0 + 28 = 48 for column 0 and 20 + 392 + 28 = 440 for
// column 7. Buttons and printed numbers both use it, so they stay in line.
int columnCentre(int column) {
    return kMarginX + column * kColumnWidth + kColumnWidth / 2;
}
} // namespace

FrontPanel::FrontPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("frontPanel");
    setFixedSize(sizeHint());
    for (int s = 0; s < 16; ++s) {
        auto* b = new SocketButton(s, this);
        b->setObjectName(QStringLiteral("socketButton%1").arg(s + 1));
        const int column = s % kColumns;
        const int y = s < kColumns ? kSwitchedRowY : kProportionalRowY;
        b->move(columnCentre(column) - b->width() / 2, y);
        connect(b, &SocketButton::clicked, this, [this, s] { Q_EMIT socketChosen(s); });
        connect(b, &SocketButton::moveFocus, this,
                [this, s](int dx, int dy) { moveFocus(s, dx, dy); });
        buttons_[static_cast<std::size_t>(s)] = b;
    }
    setAccessibleName(ui(texts::kFrontPanelName));
    setAccessibleDescription(ui(texts::kFrontPanelHelp));
    giveTabStop(0);
}

void FrontPanel::showPlugCursor() {
    const QCursor plug = jackPlugCursor();
    for (auto* b : buttons_) {
        b->setCursor(plug);
    }
}

void FrontPanel::setCurrentSocket(int socket) {
    for (auto* b : buttons_) {
        b->setCurrent(b->socket() == socket);
    }
    // Tab comes back to the socket with the focus, else to the one being edited.
    const auto focused = std::find_if(buttons_.begin(), buttons_.end(),
                                      [](const SocketButton* b) { return b->hasFocus(); });
    giveTabStop(focused != buttons_.end() ? (*focused)->socket() : socket);
}

void FrontPanel::showSockets(const std::array<SocketState, 16>& sockets) {
    // sockets must be in socket order, as the index also picks the button.
    for (std::size_t s = 0; s < sockets.size(); ++s) {
        const SocketState& state = sockets[s];
        SocketButton* b = buttons_[s];
        b->setUsed(state.used);
        b->setAccessibleName(fillText(texts::kSocketAccessible, {state.name, state.kind}));
        b->setAccessibleDescription(state.description);
        b->setToolTip(
            fillText(texts::kSocketTip, {state.name, state.description, ui(texts::kSocketLegend)}));
    }
}

void FrontPanel::giveTabStop(int socket) {
    for (auto* b : buttons_) {
        // StrongFocus takes Tab and clicks, ClickFocus only clicks. A number that matches no
        // button would leave the panel without a Tab stop.
        b->setFocusPolicy(b->socket() == socket ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void FrontPanel::moveFocus(int from, int dx, int dy) {
    const int row = from / kColumns;
    const int column = from % kColumns;
    // Stops at the edges and does not wrap: right from socket 7 stays on 7, and up from 11 (row 1,
    // column 3) goes to 3.
    const int toColumn = std::clamp(column + dx, 0, kColumns - 1);
    const int toRow = std::clamp(row + dy, 0, 1);
    const int to = toRow * kColumns + toColumn;
    giveTabStop(to);
    buttons_[static_cast<std::size_t>(to)]->setFocus(Qt::OtherFocusReason);
}

QSize FrontPanel::sizeHint() const {
    // 40 for the margins and 448 for the columns give a width of 488. The constructor fixes the
    // widget to this size, so the layout constants need no scaling.
    return {2 * kMarginX + kColumns * kColumnWidth, kPanelHeight};
}

void FrontPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Moved in by half a pixel, as the outline is drawn centred on its path and would otherwise be
    // cut more at the widget's edge.
    const QRectF panel = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kPanelEdge, 2));
    p.setBrush(kPanelNavy);
    p.drawRoundedRect(panel, 6, 6);

    // Screw heads in the corners.
    p.setPen(QPen(QColor(150, 150, 170), 1));
    p.setBrush(QColor(200, 200, 215));
    for (const QPointF c : {QPointF(8, 8), QPointF(width() - 8, 8), QPointF(8, height() - 8),
                            QPointF(width() - 8, height() - 8)}) {
        p.drawEllipse(c, 3, 3);
    }

    // A line under each row of sockets, as printed on the box.
    p.setPen(QPen(kRowLine, 2));
    const int left = kMarginX + 6;
    const int right = width() - kMarginX - 6;
    // The lines lie at 70 and 118, which keeps the first above the lower row at 80 and the second
    // inside the height of 126.
    p.drawLine(left, kSwitchedRowY + 38, right, kSwitchedRowY + 38);
    p.drawLine(left, kProportionalRowY + 38, right, kProportionalRowY + 38);

    QFont numbers = font();
    numbers.setBold(true);
    numbers.setPixelSize(13);
    p.setFont(numbers);
    p.setPen(Qt::white);
    // One set of numbers serves both rows, so socket 9 sits under number 1.
    for (int column = 0; column < kColumns; ++column) {
        const QRect box(columnCentre(column) - kColumnWidth / 2, kNumbersY, kColumnWidth,
                        kNumbersHeight);
        p.drawText(box, Qt::AlignCenter, QString::number(column + 1));
    }
}

} // namespace trimbelo::gui
