/*
 * Runs the report command line. parse() turns the arguments into a report name, parameters and
 * exactly one output file. runReportCommand then looks the name up in the shop registry, builds
 * the report from the database and writes CSV, XLSX or PDF. A "page" parameter is taken out before
 * building and picks the paper ahead of the layout's own paper and A4. PDF drawing needs a
 * QGuiApplication, which guiApplicationFor creates off screen when no application exists; it is
 * kept alive until the PDF is written. Exit codes are 0 on success, kUsage for bad input and
 * kFailed for read or write failures.
 */
#include "reports/ReportCommand.h"

#include "base/ProgramValuesRead.h"
#include "reports/PageFormat.h"
#include "reports/ReportCsv.h"
#include "reports/ReportDocument.h"
#include "reports/ReportRegistry.h"
#include "reports/ReportXlsx.h"

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>

#include <memory>

namespace cellstore {

namespace {

// Exit code for bad arguments, an unknown report or page, or a rejected parameter.
constexpr int kUsage = 2;
// Exit code when the database cannot be read, the file cannot be written or PDF cannot be drawn.
constexpr int kFailed = 1;

struct Arguments {
    QString name;
    QMap<QString, QString> params;
    QString pdf, csv, xlsx;
    // Each non-empty name adds one (bool to int), so giving both --pdf and --csv yields 2, which
    // parse rejects.
    int outputs() const { return !pdf.isEmpty() + !csv.isEmpty() + !xlsx.isEmpty(); }
};

// Returns nullopt with `error` set on the first problem. An option with a value consumes the next
// argument. The first plain argument is the report name, and a second one is an error. A repeated
// --pdf keeps the later file, and a repeated --param key keeps the later value because
// QMap::insert replaces.
std::optional<Arguments> parse(const QStringList& args, QString& error) {
    Arguments a;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Checked before consuming, so "--pdf" as the last argument gives a "needs a value" error
        // instead of reading past the list.
        const bool hasValue = i + 1 < args.size();
        if (arg == QLatin1String("--param") || arg == QLatin1String("--pdf") ||
            arg == QLatin1String("--csv") || arg == QLatin1String("--xlsx")) {
            if (!hasValue) {
                error = QStringLiteral("%1 needs a value.").arg(arg);
                return std::nullopt;
            }
            // The value is taken as it is, even if it starts with "--".
            const QString value = args[++i];
            if (arg == QLatin1String("--pdf")) {
                a.pdf = value;
            } else if (arg == QLatin1String("--csv")) {
                a.csv = value;
            } else if (arg == QLatin1String("--xlsx")) {
                a.xlsx = value;
            } else {
                // eq <= 0 rejects both a missing '=' (-1) and an empty key ("=x" gives 0). "a=b=c"
                // splits at the first '=' into key "a" and value "b=c". The key is trimmed; the
                // value, even empty, is kept verbatim.
                const qsizetype eq = value.indexOf(QLatin1Char('='));
                if (eq <= 0) {
                    error = QStringLiteral("--param takes KEY=VALUE, not \"%1\".").arg(value);
                    return std::nullopt;
                }
                a.params.insert(value.left(eq).trimmed(), value.mid(eq + 1));
            }
        } else if (arg.startsWith(QLatin1String("--")) || !a.name.isEmpty()) {
            error = QStringLiteral("Unknown argument \"%1\".").arg(arg);
            return std::nullopt;
        } else {
            a.name = arg;
        }
    }
    // A missing name is reported before a wrong output count.
    if (a.name.isEmpty())
        error = QStringLiteral("Name the report.");
    else if (a.outputs() != 1)
        error = QStringLiteral("Give one of --pdf FILE, --csv FILE or --xlsx FILE.");
    if (!error.isEmpty()) return std::nullopt;
    return a;
}

// Drawing text needs a GUI application; a command run without one gets one
// that draws off screen.
std::unique_ptr<QGuiApplication> guiApplicationFor(QString& error) {
    // An existing application is reused and nullptr is returned, so callers test `error`, not the
    // pointer. A plain QCoreApplication cannot draw text, hence the error.
    if (QCoreApplication::instance()) {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            error = QStringLiteral("PDF output needs the program's graphical application.");
        return nullptr;
    }
    // The offscreen platform is set only when none was chosen in the environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QGuiApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "cellstore";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

bool writeText(const QString& file, const QString& text) {
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(text.toUtf8());
    return out.commit();
}

} // namespace

bool isReportList(const QStringList& arguments) {
    // Only "--list" on its own counts; combined with other arguments it reaches parse, which
    // rejects it as unknown.
    return arguments.size() == 1 && arguments.first() == QLatin1String("--list");
}

int listReports(QTextStream& out) {
    const ReportRegistry& registry = ReportRegistry::shop();
    for (const QString& name : registry.names()) {
        out << name << '\n';
        for (const ReportParam& p : registry.params(name))
            out << "    --param " << p.name << "=...  " << p.meaning << '\n';
    }
    return 0;
}

int runReportCommand(Database& db, const Clock& clock, const QStringList& arguments,
                     QTextStream& out, QTextStream& err) {
    if (isReportList(arguments)) return listReports(out);
    QString error;
    const auto args = parse(arguments, error);
    if (!args) {
        err << error
            << "\nUsage: cellstore report NAME [--param KEY=VALUE ...] "
               "(--pdf FILE | --csv FILE | --xlsx FILE)\n"
               "       cellstore report --list\n";
        return kUsage;
    }
    const ReportRegistry& registry = ReportRegistry::shop();
    const ReportBuilder* builder = registry.find(args->name);
    if (!builder) {
        err << QStringLiteral("There is no report named \"%1\". Reports: %2\n")
                   .arg(args->name, registry.names().join(QStringLiteral(", ")));
        return kUsage;
    }
    ReportRequest request;
    request.params = args->params;
    request.today = clock.today();
    std::optional<PageFormat> format;
    // take() removes "page" so the builder never sees it; an empty value counts as not given.
    if (const QString page = request.params.take(QStringLiteral("page")); !page.isEmpty()) {
        const auto f = pageFormatFromName(page);
        if (!f) {
            err << QStringLiteral("Unknown page \"%1\": use A4, Letter, Legal or Thermal.\n")
                       .arg(page);
            return kUsage;
        }
        format = *f;
    }

    Report report;
    try {
        // Business values go into the request before the builder runs; a DbError from either step
        // becomes kFailed.
        ReadBusinessValues(db, request.values);
        report = (*builder)(db, request);
    } catch (const ReportParamError& e) {
        err << e.text() << '\n';
        return kUsage;
    } catch (const DbError& e) {
        err << QStringLiteral("The report cannot be read: %1\n").arg(e.text());
        return kFailed;
    }

    // parse guarantees exactly one of the three names is non-empty.
    const QString file = !args->pdf.isEmpty()   ? args->pdf
                         : !args->csv.isEmpty() ? args->csv
                                                : args->xlsx;
    bool written = false;
    if (!args->csv.isEmpty()) {
        written = writeText(file, reportCsv(report));
    } else if (!args->xlsx.isEmpty()) {
        written = writeReportXlsx(report, file);
    } else {
        // `app` lives until the end of this block, so it outlives the PDF drawing below.
        const auto app = guiApplicationFor(error);
        if (!error.isEmpty()) {
            err << error << '\n';
            return kFailed;
        }
        // Paper precedence: the page parameter, then the layout's own paper, then A4.
        const PageFormat paper = format.value_or(report.layout.paper.value_or(PageFormat::A4));
        ReportDocument document(std::move(report), paper);
        written = writeReportPdf(document, file);
    }
    if (!written) {
        err << QStringLiteral("%1 cannot be written.\n").arg(QDir::toNativeSeparators(file));
        return kFailed;
    }
    out << QStringLiteral("%1 written to %2\n").arg(args->name, QDir::toNativeSeparators(file));
    return 0;
}

} // namespace cellstore
