// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The ring is painted by an event filter on the focused widget, after the
// widget's own painting, so that it works with every style and control.
#include "accessibility/focus_ring.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "accessibility/contrast.h"

namespace a11y {
namespace {

Colour Of(const QColor& c) { return {c.red(), c.green(), c.blue()}; }

class FocusRing final : public QObject {
public:
    FocusRing() {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            if (old) {
                old->removeEventFilter(this);
                old->update();
            }
            m_focused = now;
            if (now) {
                now->installEventFilter(this);
                now->update();
            }
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || watched != m_focused) return false;
        // The widget paints first, then the ring goes on top.
        QWidget* widget = m_focused;
        widget->removeEventFilter(this);
        QCoreApplication::sendEvent(widget, event);
        if (m_focused == widget) widget->installEventFilter(this);
        // Two rings of one pixel each: the outer one stands out from the
        // window, the inner one from the control's face; where one colour
        // does both, they are the same.
        QPainter painter(widget);
        painter.setPen(Qt::NoPen);
        const auto ring = [&painter](QRect r, const QColor& colour) {
            painter.setBrush(colour);
            painter.drawRect(QRect(r.left(), r.top(), r.width(), 1));
            painter.drawRect(QRect(r.left(), r.bottom(), r.width(), 1));
            painter.drawRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2));
            painter.drawRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2));
        };
        ring(widget->rect(), FocusRingColour(*widget, FocusRingSide::Outer));
        ring(widget->rect().adjusted(1, 1, -1, -1), FocusRingColour(*widget, FocusRingSide::Inner));
        return true;
    }

private:
    QPointer<QWidget> m_focused;
};

}  // namespace

QColor FocusRingColour(const QWidget& widget, FocusRingSide side) {
    // Both rings stand apart from the edge they cover (a shade between the
    // face and the window); the outer one from the window around, the inner
    // one from the control's face. The control's own text colour where it
    // does both, else black or white, whichever does this ring's part.
    const QPalette& p = widget.palette();
    const QColor face = p.color(widget.backgroundRole());
    const QWidget* parent = widget.parentWidget();
    const QColor around = parent ? parent->palette().color(parent->backgroundRole()) : face;
    const auto apart = [](const QColor& a, const QColor& b) {
        return ContrastRatio(Of(a), Of(b)) >= kGraphicContrast;
    };
    for (const QColor& c :
         {p.color(widget.foregroundRole()), QColor(Qt::black), QColor(Qt::white)}) {
        if (apart(c, face) && apart(c, around)) return c;
    }
    const QColor& next = side == FocusRingSide::Outer ? around : face;
    return ContrastRatio(Of(QColor(Qt::black)), Of(next)) >
                   ContrastRatio(Of(QColor(Qt::white)), Of(next))
               ? QColor(Qt::black)
               : QColor(Qt::white);
}

void InstallFocusRing() {
    static FocusRing* ring = [] { return new FocusRing; }();
    (void)ring;
}

}  // namespace a11y
