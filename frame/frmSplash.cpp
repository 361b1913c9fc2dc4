/*
 * Prepares a borderless splash window completely in its constructor, so the caller only has to
 * show it. The size is fixed first, the window is then centred by that size, and the labels are
 * placed last. paintEvent() draws the gradient and border behind those labels at every repaint.
 */
#include "frame/frmSplash.h"

#include "platform/ui/Design.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace frame {


frmSplash::frmSplash(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmSplash"));
    // Borderless and kept out of the task bar.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(ui::twipsToPixels(8235), ui::twipsToPixels(5475));
    // Must follow setFixedSize(), since rect() has to be the final size. For an available area of
    // 1920 x 1040 at the origin and a window of 549 x 365, (959, 519) - (274, 182) puts the corner
    // at (685, 337).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    const QFont sans = ui::designFont(QStringLiteral("MS Sans Serif"), 12, false);
    // Label rectangles are in twips like the window: 360 + 7515 + 360 = 8235.
    QLabel* product = ui::placeLabel(this, QStringLiteral("lbl_ProductName"), QStringLiteral("Zelto Accounts Server"),
                            sans, QRect(360, 1200, 7515, 480));
    product->setStyleSheet(QStringLiteral("color: green;"));
    ui::placeLabel(this, QStringLiteral("lbl_COMPANY"), QStringLiteral("Munaro"), sans, QRect(360, 2280, 7515, 420));
    ui::placeLabel(this, QStringLiteral("lbl_COMPANYFooter"),
          QStringLiteral("Books and stock for the trading business"), sans, QRect(360, 2760, 7515, 420));
    ui::placeLabel(this, QStringLiteral("lblVersion"), QStringLiteral("Version ") + QStringLiteral(ACCOUNTS_VERSION),
          ui::designFont(QStringLiteral("Arial"), 15.75, true), QRect(360, 3720, 7515, 480));
    QCoreApplication::processEvents();
}

void frmSplash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, width(), height());
    gradient.setColorAt(0, QColor(245, 248, 240));
    gradient.setColorAt(1, QColor(170, 200, 170));
    painter.fillRect(rect(), gradient);
    painter.setPen(QColor(40, 90, 40));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so without the
    // shrink its right and bottom edges would be cut off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace frame
