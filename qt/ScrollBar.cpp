/*
 * Looks the pressed key up in a fixed table and triggers the matching slider action; other keys
 * keep QScrollBar's handling.
 */
#include "qt/ScrollBar.h"

#include <QKeyEvent>

void TScrollBar::keyPressEvent(QKeyEvent* event) {
    struct TKeyAction {
        int Key;
        SliderAction Action;
    };
    static constexpr TKeyAction KeyActions[] = {
        {Qt::Key_Left, SliderSingleStepSub},  {Qt::Key_Up, SliderSingleStepSub},
        {Qt::Key_Right, SliderSingleStepAdd}, {Qt::Key_Down, SliderSingleStepAdd},
        {Qt::Key_PageUp, SliderPageStepSub},  {Qt::Key_PageDown, SliderPageStepAdd},
        {Qt::Key_Home, SliderToMinimum},      {Qt::Key_End, SliderToMaximum},
    };
    // The table ignores the layout direction, and triggerAction stops at the range's ends.
    for (const TKeyAction& keyAction : KeyActions) {
        if (event->key() == keyAction.Key) {
            triggerAction(keyAction.Action);
            return;
        }
    }
    QScrollBar::keyPressEvent(event);
}
