/*
 * Holds report builders by lower-cased name, so every lookup ignores letter case, and reads a
 * request's text parameters as numbers or days. add wraps each builder so the report it returns
 * carries the request's day as its print day. find hands back that wrapped builder. names lists
 * the names as first given, in the order of their lower-case keys.
 */
#include "reports/ReportRegistry.h"

#include <QLocale>

namespace cellstore {

qint64 ReportRequest::number(const char* name) const {
    bool ok = false;
    // A missing key yields an empty string, which toLongLong rejects, so a missing parameter and a
    // non-numeric one both throw.
    const qint64 n = params.value(QString::fromLatin1(name)).toLongLong(&ok);
    if (!ok)
        throw ReportParamError(
            QStringLiteral("The parameter %1 (a number) is missing.").arg(QLatin1String(name)));
    return n;
}

bool ReportRequest::has(const char* name) const {
    return !params.value(QString::fromLatin1(name)).trimmed().isEmpty();
}

std::optional<qint64> ReportRequest::optionalNumber(const char* name) const {
    // Blank or whitespace-only text counts as not given. Any other text must parse, so "abc"
    // throws rather than being ignored.
    if (!has(name)) return std::nullopt;
    return number(name);
}

std::optional<QDate> ReportRequest::optionalDate(const char* name) const {
    if (!has(name)) return std::nullopt;
    const QString text = params.value(QString::fromLatin1(name)).trimmed();
    QDate d = QDate::fromString(text, Qt::ISODate);
    // The C locale reads month abbreviations such as Mar the same way whatever the system language
    // is.
    if (!d.isValid()) d = QLocale::c().toDate(text, QStringLiteral("dd-MMM-yyyy"));
    if (!d.isValid())
        throw ReportParamError(
            QStringLiteral("The parameter %1 (a day, as 2021-03-05) cannot be read: \"%2\".")
                .arg(QLatin1String(name), text));
    return d;
}

QList<ReportParam> ReportRegistry::params(const QString& name) const {
    return params_.value(name.toLower());
}

void ReportRegistry::add(const QString& name, ReportBuilder builder, QList<ReportParam> params) {
    // An empty list stores nothing, and params then returns an empty list for that name unless an
    // earlier add gave one.
    if (!params.isEmpty()) params_.insert(name.toLower(), std::move(params));
    // Every report asked for by name prints the day of the request.
    ReportBuilder dated = [build = std::move(builder)](Database& db, const ReportRequest& request) {
        Report report = build(db, request);
        report.printedOn = request.today;
        return report;
    };
    builders_.insert(name.toLower(), {name, std::move(dated)});
}

const ReportBuilder* ReportRegistry::find(const QString& name) const {
    const auto it = builders_.constFind(name.toLower());
    // The returned builder is the wrapped one, so calling it also stamps printedOn.
    return it == builders_.constEnd() ? nullptr : &it->second;
}

QStringList ReportRegistry::names() const {
    QStringList out;
    for (const auto& entry : builders_)
        out << entry.first;
    return out;
}

} // namespace cellstore
