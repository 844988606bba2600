#include "qt/ScreenFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/forms/Containers.h"
#include "qt/FormWindow.h"

namespace hq::ui {
namespace {

constexpr qreal kSmallestPoint = 6.0;
constexpr qreal kStep = 0.5;  // points: the largest font that fits is kept
constexpr int kGap = 2;       // pixels kept free between a widened caption and its neighbour

bool hasBorder(const forms::Control& c) {
    if (c.kind() == forms::Kind::Frame) return static_cast<const forms::Frame&>(c).borderStyle() != 0;
    if (c.kind() == forms::Kind::PictureBox)
        return static_cast<const forms::PictureBox&>(c).borderStyle() != 0;
    return false;
}

bool isHolderOnly(const forms::Control& c) {
    return c.isContainer() && !hasBorder(c);
}

bool isCaptioned(const forms::Control& c) {
    using K = forms::Kind;
    return c.kind() == K::Label || c.kind() == K::CheckBox || c.kind() == K::Option || c.kind() == K::Button;
}

class Fitter {
  public:
    explicit Fitter(FormWindow& window) : window_(window) {
        for (forms::Control* c : window.form().controls()) {
            QWidget* w = window.widgetFor(*c);
            if (w) shown_.push_back({c, w});
        }
    }

    void run() {
        // Holders first, innermost last in the model's order, so a holder's mask sees its inner holders'.
        for (auto& s : shown_)
            if (isCaptioned(*s.control)) fitHeight(s);
        for (auto& s : shown_)
            if (isCaptioned(*s.control)) fit(s);
        for (auto it = shown_.rbegin(); it != shown_.rend(); ++it)
            if (it->control->isContainer()) mask(*it);
    }

  private:
    struct Shown {
        forms::Control* control;
        QWidget* widget;
    };

    static bool onShow(const QWidget* w) { return !w->isHidden(); }

    // The place a sibling takes: a holder only where its visible controls are.
    QRegion takes(const Shown& s) const {
        if (!isHolderOnly(*s.control)) return QRegion(s.widget->geometry());
        return held(s).translated(s.widget->pos());
    }

    QRegion held(const Shown& holder) const {
        QRegion region;
        for (const auto& s : shown_)
            if (s.widget->parentWidget() == holder.widget && onShow(s.widget)) region += takes(s);
        return region;
    }

    // The room to the right of `w` on its row: up to the next sibling that starts within the row, or the
    // edge of the parent.
    int roomRight(const Shown& s) const {
        QWidget* w = s.widget;
        const QRect g = w->geometry();
        int right = w->parentWidget() ? w->parentWidget()->width() : g.right() + 1;
        for (const auto& other : shown_) {
            if (other.widget == w || other.widget->parentWidget() != w->parentWidget() ||
                !onShow(other.widget))
                continue;
            for (const QRect& r : takes(other)) {
                if (r.bottom() < g.top() || r.top() > g.bottom()) continue;  // another row
                if (r.left() <= g.left()) continue;                          // not to the right
                right = std::min(right, r.left() - kGap);
            }
        }
        return std::max(0, right - g.left());
    }

    // The room under `w` down to the next sibling that starts inside it in the same columns.
    int roomBelow(const Shown& s) const {
        QWidget* w = s.widget;
        const QRect g = w->geometry();
        int bottom = g.bottom() + 1;
        for (const auto& other : shown_) {
            if (other.widget == w || other.widget->parentWidget() != w->parentWidget() ||
                !onShow(other.widget))
                continue;
            for (const QRect& r : takes(other)) {
                if (r.right() < g.left() || r.left() > g.right()) continue;  // other columns
                if (r.top() <= g.top() || r.top() > g.bottom()) continue;    // not starting inside it
                bottom = std::min(bottom, r.top());
            }
        }
        return bottom - g.top();
    }

    // A caption drawn taller than one line gives way to a control that starts under it inside that height
    // (as a row of check boxes drawn with overlapping heights), keeping at least the line's height.
    void fitHeight(const Shown& s) {
        QWidget* w = s.widget;
        const int design = window_.toPixels(s.control->height());
        if (w->height() != design) w->resize(w->width(), design);
        if (!onShow(w) || s.control->kind() == forms::Kind::Button) return;
        const int room = roomBelow(s);
        if (room >= design) return;
        int line = QFontMetrics(w->font()).height();
        if (s.control->kind() != forms::Kind::Label)
            line = std::max(line, w->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, w));
        w->resize(w->width(), std::max(room, std::min(line, design)));
    }

    void fit(const Shown& s) {
        QWidget* w = s.widget;
        // Each pass starts from the design's width in the window's font.
        if (w->testAttribute(Qt::WA_SetFont)) w->setFont(QFont());
        const int design = window_.toPixels(s.control->width());
        if (w->width() != design) w->resize(design, w->height());
        if (!onShow(w) || s.control->caption().empty()) return;
        const int room = roomRight(s);
        int need = captionNeed(*w);
        if (need <= design && design <= room) return;
        // Wider where the caption needs it and the row has room; narrower where the design drew it over
        // the next control; at the row's room, with a smaller font, where the caption needs more.
        w->resize(need <= room ? std::max(need, std::min(design, room)) : room, w->height());
        QFont font = w->font();
        while (need > w->width() && font.pointSizeF() > 0 && font.pointSizeF() - kStep >= kSmallestPoint) {
            font.setPointSizeF(font.pointSizeF() - kStep);
            w->setFont(font);
            need = captionNeed(*w);
        }
    }

    void mask(const Shown& s) {
        if (!isHolderOnly(*s.control)) {
            // A framed container is seen and clicked whole (it may have been a bare holder before).
            s.widget->setAttribute(Qt::WA_TransparentForMouseEvents, false);
            s.widget->clearMask();
            return;
        }
        const QRegion region = held(s);
        // With nothing to hold the holder lets every click through.
        s.widget->setAttribute(Qt::WA_TransparentForMouseEvents, region.isEmpty());
        if (region.isEmpty())
            s.widget->clearMask();
        else
            s.widget->setMask(region);
    }

    FormWindow& window_;
    std::vector<Shown> shown_;
};

}  // namespace

int captionNeed(QWidget& widget) {
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        const QMargins m = label->contentsMargins();
        return QFontMetrics(label->font()).horizontalAdvance(label->accessibleName()) + m.left() + m.right() +
               2 * label->margin() + 1;
    }
    if (qobject_cast<QCheckBox*>(&widget) || qobject_cast<QRadioButton*>(&widget))
        return widget.sizeHint().width();
    if (auto* button = qobject_cast<QPushButton*>(&widget)) {
        QStyle* style = button->style();
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        QString text = button->text();
        text.remove(QLatin1Char('&'));
        return QFontMetrics(button->font()).horizontalAdvance(text) + 2 * (frame + margin);
    }
    return 0;
}

void fitToScreen(FormWindow& window) {
    Fitter(window).run();
}

}  // namespace hq::ui
