// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The radio buttons of a dialog as assistive technology sees them: the
// radio-button role, the check, and an activation that is a real click.
#include "dialogs/dialog_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QRadioButton>

#include "dialogs/dialog.h"

namespace dlg {
namespace {

class AccessibleRadioButton final : public QAccessibleWidget {
public:
    explicit AccessibleRadioButton(QRadioButton* radio)
        : QAccessibleWidget(radio, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty()) s = radio()->text().remove(QLatin1Char('&'));
        return s;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = radio()->isChecked();
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{toggleAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (name == toggleAction() || name == pressAction()) {
            if (radio()->isEnabled()) radio()->click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    QRadioButton* radio() const { return static_cast<QRadioButton*>(widget()); }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* radio = qobject_cast<QRadioButton*>(object);
    if (radio && qobject_cast<CDialog*>(radio->parentWidget()))
        return new AccessibleRadioButton(radio);
    return nullptr;
}

}  // namespace

void InstallAccessibleRadioButtons() {
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

}  // namespace dlg
