#pragma once
#include "plate/Plate.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QPainter;

// The plate image control: shows the plate's own picture (whichever bitmap holds it now) unscaled
// at its top-left corner and reports mouse movement (with or without a button held) and button
// releases in its own coordinates. It paints from a copy, so that it can paint while a frame
// draws the plate's picture on another thread.
class TPlateImage final : public QWidget {
  public:
    // Shows picture as it is now.
    TPlateImage(TBitmap& picture, QWidget* parent);

    // Copies the plate's picture and repaints.
    void TakePicture(TBitmap& picture);

    std::function<void(std::int32_t X, std::int32_t Y)> OnMouseMove;
    std::function<void(TMouseButton Button, std::int32_t X, std::int32_t Y)> OnMouseUp;
    // Paints over the shown picture, on the screen only.
    std::function<void(QPainter& painter)> OnPaintOver;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QImage FShown;
};

// The plate's name for a Qt mouse button; none for buttons other than left, right, middle.
std::optional<TMouseButton> ToMouseButton(Qt::MouseButton button);
