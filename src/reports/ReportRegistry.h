#pragma once

#include "base/ProgramValues.h"
#include "database/Database.h"
#include "reports/Report.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>

namespace cellstore {

// Thrown by a report whose parameters are missing or cannot be read; the
// text says which.
class ReportParamError : public std::runtime_error {
public:
    explicit ReportParamError(const QString& text)
        : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// What a report is asked with: its parameters (--param KEY=VALUE), the
// business details for its heading and the day it is printed (the clock's).
struct ReportRequest {
    QMap<QString, QString> params;
    ProgramValues values;
    QDate today;

    // The whole-number parameter `name`; throws ReportParamError when it is
    // missing or not a number.
    qint64 number(const char* name) const;
    // Whether the parameter is given (not empty).
    bool has(const char* name) const;
    // An optional parameter: nothing when it is not given; throws
    // ReportParamError when it is given but cannot be read.
    std::optional<qint64> optionalNumber(const char* name) const;
    // A day, as 2021-03-05 or 05-Mar-2021.
    std::optional<QDate> optionalDate(const char* name) const;
};

// A parameter a report is asked with, and what it means (for --list).
struct ReportParam {
    QString name;
    QString meaning;
};

using ReportBuilder = std::function<Report(Database&, const ReportRequest&)>;

// Reports by name. Each family of reports registers its own layouts.
class ReportRegistry {
public:
    void add(const QString& name, ReportBuilder builder, QList<ReportParam> params = {});
    const ReportBuilder* find(const QString& name) const; // letter case does not matter
    QStringList names() const;
    QList<ReportParam> params(const QString& name) const;

    // Every report of the program.
    static const ReportRegistry& shop();

private:
    QMap<QString, std::pair<QString, ReportBuilder>> builders_; // by lower-case name
    QMap<QString, QList<ReportParam>> params_;                  // by lower-case name
};

} // namespace cellstore
