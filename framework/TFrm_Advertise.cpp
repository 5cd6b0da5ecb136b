/*
 * Builds the start-up splash and runs it: the constructor lays out a fixed 711 by 375 white window
 * with a 500 by 375 painted picture on the left and four green labels to its right, from x 535.
 * FormCreate then clears the rights the base class set, so the rights check never refuses the
 * splash. ShowSplash creates the window, centres and paints it, waits on the given clock, then
 * closes and deletes it; a click closes it early through mousePressEvent and FormClick.
 */
#include "TFrm_Advertise.h"

#include "Backdrop.h"
#include "ScreenFont.h"
#include "ScreenPlacement.h"
#include "WaitClock.h"

#include <QDateTime>
#include <QLabel>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPointer>

namespace framework {

namespace {

QLabel* makeText(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                 const QString& family, int pixelSize)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFont(platform::ScreenFont(family, pixelSize, true));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(Qt::darkGreen));
    label->setPalette(pal);
    return label;
}

/// The splash picture: a soft green landscape drawn in code, so the
/// programs ship no image file.
QPixmap splashPicture()
{
    // The gradient runs from top to bottom through three colour stops at 0, 0.6 and 1 of the
    // height.
    QImage picture = platform::Backdrop::verticalGradient(
        QSize(500, 375),
        {{0.0, QColor(0xD6, 0xEE, 0xFF)}, {0.6, QColor(0xF4, 0xFB, 0xF0)}, {1.0, QColor(0x9C, 0xCC, 0x7A)}});
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x5E, 0xA8, 0x4E));
    // Both lower ellipses are centred below the 375-pixel bottom edge, so only their tops show:
    // the first from y 270, the second from y 300.
    painter.drawEllipse(QPoint(140, 420), 260, 150);
    painter.setBrush(QColor(0x7B, 0xBF, 0x5F));
    painter.drawEllipse(QPoint(400, 440), 240, 140);
    painter.setBrush(QColor(0xFF, 0xE0, 0x8A));
    painter.drawEllipse(QPoint(390, 90), 40, 40);
    painter.end();
    return QPixmap::fromImage(std::move(picture));
}

}  // namespace

TFrm_Advertise::TFrm_Advertise(QWidget* parent) : TFrm_Base(BaseVersion::V1, parent)
{
    setObjectName(QStringLiteral("Frm_Advertise"));
    setWindowTitle(QStringLiteral("广告显示界面"));
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(711, 375);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Img_Main = new QLabel(this);
    Img_Main->setObjectName(QStringLiteral("Img_Main"));
    Img_Main->move(-2, 0);
    Img_Main->setAlignment(Qt::AlignCenter);
    Img_Main->setPixmap(splashPicture());

    const QString song = QStringLiteral("宋体");
    const QString kai = QStringLiteral("楷体_GB2312");
    StaticText2 = makeText(this, "StaticText2", QStringLiteral("和谐发展"), QRect(535, 56, 148, 39), song, 35);
    StaticText1 = makeText(this, "StaticText1", QStringLiteral("保护环境"), QRect(535, 108, 148, 39), song, 35);
    StaticText3 = makeText(this, "StaticText3", QStringLiteral("柘原澄川软件"), QRect(551, 280, 160, 30), kai, 24);
    // From x 578 the window leaves 133 pixels: five characters at 24 pixels.
    StaticText4 = makeText(this, "StaticText4", QStringLiteral("用心服务"), QRect(578, 312, 133, 30), kai, 24);
    FormCreate();
}

void TFrm_Advertise::FormCreate()
{
    // The splash asks for no rights.
    sPopModule.clear();
    sPopUnit.clear();
    Img_Main->adjustSize();  // sized to its picture
}

void TFrm_Advertise::FormClick()
{
    close();
}

void TFrm_Advertise::mousePressEvent(QMouseEvent* event)
{
    TFrm_Base::mousePressEvent(event);
    FormClick();
}

qint64 TFrm_Advertise::splashMilliseconds()
{
    // The span is 01:01:01 to 01:01:03 on one day: 2000 milliseconds.
    const QDateTime from(QDate(2005, 1, 1), QTime(1, 1, 1));
    const QDateTime to(QDate(2005, 1, 1), QTime(1, 1, 3));
    return from.msecsTo(to);
}

qint64 TFrm_Advertise::splashWait()
{
    bool ok = false;
    // Surrounding spaces are trimmed, so " 0 " gives 0; a negative number such as -5, or text that
    // is not a whole number, falls back to 2000.
    const qint64 configured = qEnvironmentVariable("CLINIC_SPLASH_MILLISECONDS").trimmed().toLongLong(&ok);
    return ok && configured >= 0 ? configured : splashMilliseconds();
}

void TFrm_Advertise::ShowSplash(WaitClock& clock)
{
    // The QPointer turns null if the window is deleted during the wait, so the close below is
    // skipped for a window already gone.
    QPointer<TFrm_Advertise> splash = new TFrm_Advertise;
    platform::CentreOnScreen(*splash);
    splash->show();
    // repaint() paints at once, so the splash is on screen before the wait begins.
    splash->repaint();
    clock.waitUntil(clock.now().addMSecs(splashWait()));
    // A click may have closed it already; a window closed on its own is
    // freed by its pending deletion, which this delete takes over.
    if (splash)
        splash->close();
    delete splash.data();
}

}  // namespace framework
