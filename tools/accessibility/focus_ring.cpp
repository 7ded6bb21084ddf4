// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The ring is painted by an event filter on the focused widget, after the
// widget's own painting, so that it works with every style and control.
#include "focus_ring.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "contrast.h"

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
            focused_ = now;
            if (now) {
                now->installEventFilter(this);
                now->update();
            }
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || watched != focused_) return false;
        // The widget paints first, then the ring goes on top.
        QWidget* widget = focused_;
        widget->removeEventFilter(this);
        QCoreApplication::sendEvent(widget, event);
        if (focused_ == widget) widget->installEventFilter(this);
        QPainter painter(widget);
        painter.setPen(Qt::NoPen);
        painter.setBrush(FocusRingColour(*widget));
        const QRect r = widget->rect();
        const int w = 2;
        painter.drawRect(QRect(r.left(), r.top(), r.width(), w));
        painter.drawRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w));
        painter.drawRect(QRect(r.left(), r.top() + w, w, r.height() - 2 * w));
        painter.drawRect(QRect(r.right() - w + 1, r.top() + w, w, r.height() - 2 * w));
        return true;
    }

private:
    QPointer<QWidget> focused_;
};

}  // namespace

QColor FocusRingColour(const QWidget& widget) {
    // It must stand apart from the control's face, from the window around
    // it and from the edge it covers (a shade between the two): the
    // control's own text colour where it does, else black or white.
    const QPalette& p = widget.palette();
    const QColor face = p.color(widget.backgroundRole());
    const QWidget* parent = widget.parentWidget();
    const QColor around = parent ? parent->palette().color(parent->backgroundRole()) : face;
    for (const QColor& c :
         {p.color(widget.foregroundRole()), QColor(Qt::black), QColor(Qt::white)}) {
        if (ContrastRatio(Of(c), Of(face)) >= kGraphicContrast &&
            ContrastRatio(Of(c), Of(around)) >= kGraphicContrast)
            return c;
    }
    return ContrastRatio(Of(QColor(Qt::black)), Of(face)) >
                   ContrastRatio(Of(QColor(Qt::white)), Of(face))
               ? QColor(Qt::black)
               : QColor(Qt::white);
}

void InstallFocusRing() {
    static FocusRing* ring = [] { return new FocusRing; }();
    (void)ring;
}

}  // namespace a11y
