// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
#include "choice_menus.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QShortcut>

#include "dialog.h"
#include "resource.h"

namespace {

struct Choice {
    int id;
    const char* item;
};
struct ChoiceMenu {
    const char* title;
    Choice choices[3];
};
constexpr ChoiceMenu kMenus[] = {
    {"&Units", {{IDC_STANDARD, "&Standard"}, {IDC_METRIC, "&Metric"}, {0, nullptr}}},
    {"S&hape", {{IDC_OCTAGON, "&Octagon"}, {IDC_CIRCLE, "&Circle"}, {IDC_SQUARE, "&Square"}}},
    {"&Material", {{IDC_COPPER, "&Copper"}, {IDC_ALUMINUM, "&Aluminum"}, {0, nullptr}}},
};

}  // namespace

void AddChoiceMenus(dlg::CDialog& dialog, QMenu& menu) {
    menu.addSeparator();
    for (const ChoiceMenu& m : kMenus) {
        QMenu* sub = menu.addMenu(QString::fromUtf8(m.title));
        auto* group = new QActionGroup(sub);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
        for (const Choice& c : m.choices) {
            if (!c.item) continue;
            auto* radio = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(c.id));
            QAction* action = sub->addAction(QString::fromUtf8(c.item));
            action->setCheckable(true);
            action->setChecked(radio->isChecked());
            group->addAction(action);
            QObject::connect(action, &QAction::triggered, radio, [radio] {
                if (radio->isEnabled()) radio->click();
            });
            QObject::connect(radio, &QAbstractButton::toggled, action, &QAction::setChecked);
        }
    }
}

void AddWindowMenuKey(dlg::CDialog& dialog, QMenu& menu) {
    auto* key = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), &dialog);
    QObject::connect(key, &QShortcut::activated, &dialog,
                     [&dialog, &menu] { menu.popup(dialog.mapToGlobal(QPoint(0, 0))); });
}
