/*
 * Keeps a private copy of the plate's picture, paints from it and passes mouse events on through
 * the callbacks that are set. TakePicture is the one way new pixels get in; painting never reads
 * the plate's bitmap.
 */
#include "qt/PlateImage.h"
#include "qt/RasterBitmap.h"
#include "session/MouseButtons.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <cstring>

TPlateImage::TPlateImage(TBitmap& picture, QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    TakePicture(picture);
}

void TPlateImage::TakePicture(TBitmap& plateImage) {
    // The first call finds FShown empty and takes the copy branch, which gives it pixels of its
    // own. The memcpy moves whole rows with their padding, hence the test of bytesPerLine.
    const QImage picture = ImageOf(plateImage);
    // Into the buffer already there: a frame's picture is copied every frame.
    if (FShown.size() == picture.size() && FShown.format() == picture.format() &&
        FShown.bytesPerLine() == picture.bytesPerLine())
        std::memcpy(FShown.bits(), picture.constBits(),
                    static_cast<std::size_t>(FShown.sizeInBytes()));
    else
        FShown = picture.copy();
    update();
}

void TPlateImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, FShown);
    // Drawn last and onto the widget, so FShown stays unmarked.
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
    return MouseButtonOfQtFlag(static_cast<std::uint32_t>(button));
}
