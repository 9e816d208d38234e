#include "reports/PageFormat.h"

#include <QPageSize>

namespace cellstore {

PageGeometry pageGeometry(PageFormat format) {
    const QMarginsF page(36, 30, 36, 30);
    switch (format) {
    case PageFormat::A4:
        return {QPageSize(QPageSize::A4).size(QPageSize::Point), page, false};
    case PageFormat::Letter:
        return {QPageSize(QPageSize::Letter).size(QPageSize::Point), page, false};
    case PageFormat::Legal:
        return {QPageSize(QPageSize::Legal).size(QPageSize::Point), page, false};
    case PageFormat::Thermal80:
        break;
    }
    // An 80 mm roll prints 72 mm wide. One page of a PDF may be at most
    // 200 inches long; a longer roll continues on a further page.
    const double side = 4 * kPointsPerMm;
    return {QSizeF(80 * kPointsPerMm, 5000 * kPointsPerMm), QMarginsF(side, 8, side, 12), true};
}

QPageLayout pageLayoutFor(const QSizeF& paperPoints) {
    return QPageLayout(QPageSize(paperPoints, QPageSize::Point, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

std::optional<PageFormat> pageFormatFromName(const QString& name) {
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("a4")) return PageFormat::A4;
    if (n == QLatin1String("letter")) return PageFormat::Letter;
    if (n == QLatin1String("legal")) return PageFormat::Legal;
    if (n == QLatin1String("thermal") || n == QLatin1String("80mm")) return PageFormat::Thermal80;
    return std::nullopt;
}

} // namespace cellstore
