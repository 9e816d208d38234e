#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

namespace cellstore {

// A Code 39 symbol (no check digit) as bars in units of the narrow bar. The
// start and stop characters are part of the symbol; the data holds neither.
class Code39 {
public:
    struct Bar {
        int start = 0; // in narrow-bar units from the first bar
        int width = 0;
    };
    // Nothing for text Code 39 cannot carry (or empty text).
    static std::optional<Code39> encode(const QString& data);

    const QString& data() const { return data_; }
    int modules() const { return modules_; } // the symbol's width in narrow-bar units
    const QList<Bar>& bars() const { return bars_; }

private:
    QString data_;
    int modules_ = 0;
    QList<Bar> bars_;
};

// Bar codes are printed with a narrow bar of at least 0.25 mm, a whole number
// of the device's dots (2 dots on a 203 dpi thermal printer), a quiet zone of
// ten narrow bars on each side and bars 8 mm high.
namespace barcode {
inline constexpr double kNarrowMm = 0.25;
inline constexpr int kQuietModules = 10;
inline constexpr double kBarHeightMm = 8.0;
// The room a symbol needs on paper, quiet zones included, in points; enough
// for any device resolution from 200 dpi up.
double widthPoints(const Code39& code);
} // namespace barcode

// Draws the symbol left-aligned in `rect` (quiet zones inside the rect), bars
// `rect`'s height. The painter's coordinates may be scaled: the bars are
// snapped to whole device dots. When the rect is too narrow for the printed
// size (a small preview), the symbol is shrunk to fit. Returns the width used.
double drawCode39(QPainter& painter, const QRectF& rect, const Code39& code);

} // namespace cellstore
