// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The desktop's message box and save prompt behind the dialog layer's hooks.
#include "dialogs/dialog_hooks.h"

#include <QFileDialog>
#include <QMessageBox>

#include "dialogs/dialog_template.h"

namespace dlg {

Hooks DesktopHooks() {
    return Hooks{
        .messageBox =
            [](QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
               const QString& details) {
                QMessageBox box(owner);
                box.setWindowTitle(caption);
                box.setText(text);
                if (icon == MessageIcon::SaveQuestion) {
                    box.setIcon(QMessageBox::Question);
                    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard |
                                           QMessageBox::Cancel);
                    box.setDefaultButton(QMessageBox::Save);
                    box.setEscapeButton(QMessageBox::Cancel);
                    if (!details.isEmpty()) box.setDetailedText(details);
                    const int answer = box.exec();
                    return answer == QMessageBox::Save      ? IDYES
                           : answer == QMessageBox::Discard ? IDNO
                                                            : IDCANCEL;
                }
                const bool question = icon == MessageIcon::Question;
                box.setIcon(icon == MessageIcon::Warning ? QMessageBox::Warning
                            : question                   ? QMessageBox::Question
                                                         : QMessageBox::NoIcon);
                box.setStandardButtons(question ? QMessageBox::Yes | QMessageBox::No
                                                : QMessageBox::Ok);
                if (question) box.setDefaultButton(QMessageBox::No);
                if (!details.isEmpty()) box.setDetailedText(details);
                const int answer = box.exec();
                if (question) return answer == QMessageBox::Yes ? IDYES : IDNO;
                return IDOK;
            },
        .promptSaveFileName =
            [](QWidget* owner, const SaveFileRequest& request) {
                auto dialog = CreateSaveFileDialog(owner, request);
                if (dialog->exec() != QDialog::Accepted) return QString();
                const QStringList files = dialog->selectedFiles();
                return files.isEmpty() ? QString() : files.first();
            },
        .promptOpenFileName =
            [](QWidget* owner, const OpenFileRequest& request) {
                auto dialog = CreateOpenFileDialog(owner, request);
                if (dialog->exec() != QDialog::Accepted) return QString();
                const QStringList files = dialog->selectedFiles();
                return files.isEmpty() ? QString() : files.first();
            },
        .loadIcon = [](const char*) { return QIcon(); },
    };
}

std::unique_ptr<QFileDialog> CreateSaveFileDialog(QWidget* owner, const SaveFileRequest& request) {
    auto dialog = std::make_unique<QFileDialog>(owner);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(request.defaultSuffix);
    dialog->setNameFilters(request.nameFilters);
    if (request.selectedFilter >= 0 && request.selectedFilter < request.nameFilters.size())
        dialog->selectNameFilter(request.nameFilters.at(request.selectedFilter));
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (!request.suggestedName.isEmpty()) dialog->selectFile(request.suggestedName);
    dialog->setWindowModality(Qt::ApplicationModal);
    return dialog;
}

std::unique_ptr<QFileDialog> CreateOpenFileDialog(QWidget* owner, const OpenFileRequest& request) {
    auto dialog = std::make_unique<QFileDialog>(owner);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters(request.nameFilters);
    if (!request.nameFilters.isEmpty()) dialog->selectNameFilter(request.nameFilters.first());
    dialog->setWindowModality(Qt::ApplicationModal);
    return dialog;
}

}  // namespace dlg
