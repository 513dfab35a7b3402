/*
 * Paints the splash picture into a pixmap, from the back to the front: gradient, border, sockets,
 * then the two lines of text. All coordinates are in a logical space of 440 x 240. The pixmap
 * itself holds that size times the pixel ratio, so the picture stays sharp on dense screens.
 */
#include "widgets/Artwork.h"

#include "common/Texts.h"
#include "mainwindow/SocketButton.h"
#include "shared/UiText.h"

#include <QLinearGradient>
#include <QPainter>

namespace trimbelo::gui {

namespace {
constexpr int kWidth = 440;
constexpr int kHeight = 240;
} // namespace

QPixmap splashPicture(qreal pixelRatio) {
    QPixmap pixmap(QSize(kWidth, kHeight) * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient ground(0, 0, 0, kHeight);
    ground.setColorAt(0, QColor(0, 0, 150));
    ground.setColorAt(1, QColor(0, 0, 70));
    p.fillRect(QRect(0, 0, kWidth, kHeight), ground);
    p.setPen(QPen(QColor(70, 90, 190), 3));
    // Inset by half the 3-wide pen, so the whole line falls inside the picture.
    p.drawRect(QRectF(1.5, 1.5, kWidth - 3, kHeight - 3));

    // Two rows of sockets, the first one lit.
    for (int s = 0; s < 16; ++s) {
        // Eight sockets to a row: s = 10 is column 2 of row 1, at x = 60 + 2 * 42 = 144 and y = 36
        // + 44 = 80.
        const QRect r(60 + (s % 8) * 42, 36 + (s / 8) * 44, 26, 26);
        drawSocket(p, r, s == 0 ? SocketLook::Current : SocketLook::Empty);
    }

    QFont title = p.font();
    title.setPixelSize(30);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 136, kWidth, 44), Qt::AlignCenter, QStringLiteral("Blent"));
    QFont sub = p.font();
    sub.setPixelSize(15);
    sub.setBold(false);
    p.setFont(sub);
    p.setPen(QColor(210, 215, 255));
    p.drawText(QRect(0, 182, kWidth, 30), Qt::AlignCenter, ui(texts::kAppTitle));
    return pixmap;
}

} // namespace trimbelo::gui
