#include "qt/PlateImage.h"
#include "qt/RasterBitmap.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

TPlateImage::TPlateImage(TPlate& plate, QWidget* parent) : QWidget(parent), FPlate(plate) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPlateImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, ImageOf(*FPlate.ImagePicture));
    if (OnPaintOver)
        OnPaintOver(painter);
}

void TPlateImage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (OnMouseMove)
        OnMouseMove(p.x(), p.y());
}

void TPlateImage::mouseReleaseEvent(QMouseEvent* event) {
    const std::optional<TMouseButton> button = ToMouseButton(event->button());
    const QPoint p = event->position().toPoint();
    if (button && OnMouseUp)
        OnMouseUp(*button, p.x(), p.y());
}

std::optional<TMouseButton> ToMouseButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return TMouseButton::mbLeft;
    case Qt::RightButton:
        return TMouseButton::mbRight;
    case Qt::MiddleButton:
        return TMouseButton::mbMiddle;
    default:
        return std::nullopt;
    }
}
