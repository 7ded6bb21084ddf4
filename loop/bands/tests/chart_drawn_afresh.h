// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The chart as it is drawn, from the pictures it keeps of what a pass
// leaves alone, beside the same chart with every item painted anew.
#pragma once

#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdlib>

#include "bands/band_chart.h"

namespace charttest {

// The pixels of the chart that differ from a drawing without kept pictures
// by more than a smoothed edge's rounding (a quarter of the range in some
// channel), and where the first of them is; a picture kept of an item's
// old look, or of bounds too small for it, shows as a text or a line
// missing, doubled or misplaced.
// What rounding alone leaves, at most: a few smoothed pixels where an
// edge's kept picture is laid over what is under it.
constexpr int kRoundingPixels = 20;

struct Unlike {
    int pixels = 0;
    QString first;
};

inline Unlike UnlikeAFreshDrawing(BandChart* chart) {
    const auto grab = [chart] {
        return chart->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage kept = grab();
    chart->SetKeptPicturesForTests(false);
    const QImage fresh = grab();
    chart->SetKeptPicturesForTests(true);
    Unlike unlike;
    if (kept.size() != fresh.size()) return {kept.width() * kept.height(), "a size"};
    for (int y = 0; y < kept.height(); ++y)
        for (int x = 0; x < kept.width(); ++x) {
            const QRgb a = kept.pixel(x, y), b = fresh.pixel(x, y);
            const int most = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                       std::abs(qBlue(a) - qBlue(b))});
            if (most <= 64) continue;
            if (unlike.pixels++ == 0) unlike.first = QStringLiteral("%1,%2").arg(x).arg(y);
        }
    return unlike;
}

}  // namespace charttest
