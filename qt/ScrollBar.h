#pragma once
#include <QScrollBar>

// A horizontal scroll bar whose keys step the way the thumb moves: left and up one step
// down, right and down one step up, page up and page down by the large change, home and
// end to the ends.
class TScrollBar final : public QScrollBar {
  public:
    explicit TScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {}

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};
