/*
 * Builds the suite's palette from SuiteColours, mapping background, text, fields, buttons,
 * selection and tooltips onto Qt roles, and greys the three text roles when disabled; roles not
 * set keep QPalette's defaults.
 */
#include "qt/SuitePalette.h"

#include <QWidget>

namespace hq::ui {

QPalette suitePalette() {
    QPalette p;
    p.setColor(QPalette::Window, SuiteColours::window);
    p.setColor(QPalette::WindowText, SuiteColours::text);
    p.setColor(QPalette::Base, SuiteColours::base);
    p.setColor(QPalette::AlternateBase, SuiteColours::panel);
    p.setColor(QPalette::Text, SuiteColours::text);
    p.setColor(QPalette::Button, SuiteColours::button);
    p.setColor(QPalette::ButtonText, SuiteColours::text);
    p.setColor(QPalette::Highlight, SuiteColours::highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, SuiteColours::base);
    p.setColor(QPalette::ToolTipText, SuiteColours::text);
    // Must follow the plain setColor calls, which set every colour group; this changes only the
    // Disabled group.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, SuiteColours::disabledText);
    return p;
}

void applySuiteColours(QWidget& window) {
    window.setPalette(suitePalette());
    // The window then paints its Window colour itself rather than leaving its background to the
    // style.
    window.setAutoFillBackground(true);
}

}  // namespace hq::ui
