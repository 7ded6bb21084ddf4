// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The factory slot the program fills with the bands window's maker, and
// what a dialog hands the window.
#include "bands/band_view.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QList>

#include "bands/band_view_open.h"
#include "dialogs/dialog.h"
#include "dialogs/save_prompt.h"

namespace {
BandViewFactory g_factory = nullptr;
}

BandViewHost DialogBandViewHost(dlg::CDialog& owner) {
    return {kBandViewInterfaceVersion, &owner,
            [&owner](QWidget* parent, const dlg::SaveFileRequest& request,
                     const std::function<dlg::SaveContent(const QString&)>& contentFor,
                     const QString& failureText) {
                return dlg::SaveBytesToFile(owner, parent, request, contentFor, failureText);
            },
            [&owner](QWidget* parent, const dlg::OpenFileRequest& request, qint64 maxBytes,
                     const std::function<QString(const QString&, const QByteArray&)>& take,
                     const QString& failureText) {
                return OpenBytesFromFile(owner, parent, request, maxBytes, take, failureText);
            },
            [&owner] { owner.OnOwnedWindowChanged(); }};
}

BandViewFactory SetBandViewFactory(BandViewFactory factory) {
    const BandViewFactory old = g_factory;
    g_factory = factory;
    return old;
}

CBandView* CreateBandView(dlg::CDialog& owner) { return g_factory ? g_factory(owner) : nullptr; }

MakeBandView LoadBandViewModule(const QStringList& candidates, QString& failure) {
    failure.clear();
    for (const QString& path : candidates) {
        if (!QFile::exists(path)) continue;
        // Kept for the life of the program: the windows a module makes use
        // its code. Held by a pointer that outlives the static destructors,
        // so that a leak check at exit still sees the modules held.
        static auto* const kept = new QList<QLibrary*>;
        auto* module = new QLibrary(path);
        module->setLoadHints(QLibrary::ResolveAllSymbolsHint);
        const auto entry =
            reinterpret_cast<BandViewModuleEntry>(module->resolve(kBandViewModuleSymbol));
        if (!entry) {
            failure = module->errorString();
            delete module;
            continue;
        }
        kept->append(module);
        // Loaded, it stays: a module of another version may hold state its
        // unloading would run.
        const BandViewModule* found = entry();
        if (found && found->interfaceVersion == kBandViewInterfaceVersion && found->make)
            return found->make;
        failure = found ? QStringLiteral(
                              "%1 was built for version %2 of the bands window's "
                              "interface; this program needs version %3.")
                              .arg(path)
                              .arg(found->interfaceVersion)
                              .arg(kBandViewInterfaceVersion)
                        : QStringLiteral("%1 names no bands window.").arg(path);
    }
    if (failure.isEmpty() && !candidates.isEmpty())
        failure = QStringLiteral("%1 was not found in %2.")
                      .arg(QFileInfo(candidates.first()).fileName(),
                           candidates.join(QStringLiteral(", ")));
    return nullptr;
}
