#pragma once
#include <QGroupBox>

// A group box drawn the classic way: an etched frame whose top line runs through the middle
// of the caption, with a gap for it. It paints no background of its own, so it shows its
// parent's colour, and its frame stays clear of children placed just below the caption.
class TGroupBox final : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;

  protected:
    void paintEvent(QPaintEvent* event) override;
};
