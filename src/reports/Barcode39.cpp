#include "reports/Barcode39.h"

#include "reports/PageFormat.h"

#include <QPainter>

#include <zint.h>

#include <cmath>
#include <memory>

namespace cellstore {

namespace {
struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
} // namespace

std::optional<Code39> Code39::encode(const QString& data) {
    if (data.isEmpty()) return std::nullopt;
    const QByteArray bytes = data.toLatin1();
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) return std::nullopt;
    symbol->symbology = BARCODE_CODE39;
    symbol->show_hrt = 0;
    symbol->option_2 = 0; // no check digit
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                        static_cast<int>(bytes.size())) >= ZINT_ERROR)
        return std::nullopt;
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector ||
        symbol->width <= 0)
        return std::nullopt;
    // The vector output is scaled; its width over the symbol's width in
    // modules gives the size of one module.
    const double unit = symbol->vector->width / symbol->width;
    Code39 code;
    code.data_ = data;
    code.modules_ = symbol->width;
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
        code.bars_.append({static_cast<int>(std::lround(r->x / unit)),
                           static_cast<int>(std::lround(r->width / unit))});
    return code;
}

double barcode::widthPoints(const Code39& code) {
    // 0.254 mm is the widest a 0.25 mm bar becomes when snapped to dots
    // (three dots at 300 dpi, six at 600, twelve at 1200).
    return (code.modules() + 2 * kQuietModules) * 0.254 * kPointsPerMm;
}

double drawCode39(QPainter& painter, const QRectF& rect, const Code39& code) {
    const QTransform t = painter.deviceTransform();
    const double dotsPerUnit = std::hypot(t.m11(), t.m12());
    if (dotsPerUnit <= 0) return 0;
    // Narrow bar in device dots: 0.25 mm rounded up to whole dots.
    const double unitsPerMm = kPointsPerMm; // painter units are points
    double narrowDots =
        std::max(1.0, std::ceil(barcode::kNarrowMm * unitsPerMm * dotsPerUnit - 0.01));
    const int total = code.modules() + 2 * barcode::kQuietModules;
    const double availableDots = rect.width() * dotsPerUnit;
    if (total * narrowDots > availableDots) narrowDots = availableDots / total;
    const double narrow = narrowDots / dotsPerUnit;
    // Start on a whole dot so every bar covers whole dots.
    const double left =
        std::round(rect.left() * dotsPerUnit) / dotsPerUnit + barcode::kQuietModules * narrow;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const Code39::Bar& bar : code.bars())
        painter.drawRect(
            QRectF(left + bar.start * narrow, rect.top(), bar.width * narrow, rect.height()));
    painter.restore();
    return total * narrow;
}

} // namespace cellstore
