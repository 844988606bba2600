#pragma once
// The suite's colours: every window of the suite carries the same palette, so a report window opened from
// any host looks like the rest of the suite. Defined here once; the binding applies it to each window it
// shows, and runDesktop makes it the application's palette.
#include <QColor>
#include <QPalette>

class QWidget;

namespace hq::ui {

struct SuiteColours {
    static inline const QColor window{0xE8, 0xEE, 0xF6};  // form background
    static inline const QColor panel{0xF4, 0xF7, 0xFB};   // frames, lists, grids
    static inline const QColor base{0xFF, 0xFF, 0xFF};    // entry fields
    static inline const QColor text{0x1B, 0x26, 0x38};
    static inline const QColor highlight{0x2F, 0x5D, 0x9E};  // selection, focus
    static inline const QColor button{0xD9, 0xE3, 0xF0};
    static inline const QColor disabledText{0x8A, 0x94, 0xA3};
};

QPalette suitePalette();
// Gives the window and everything in it the suite's colours.
void applySuiteColours(QWidget& window);

}  // namespace hq::ui
