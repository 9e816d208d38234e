/*
 * Reads three configurable values from the default QSettings store, and returns the compiled
 * default whenever a key is absent. The list of calculator programs is fixed and is not read from
 * the settings.
 */
#include "shell/ShellSettings.h"

#include <QSettings>

namespace cellstore::settings {

// A fresh QSettings is made on each call, so a changed setting takes effect at the next call.
QString initialAdminPassword() {
    return QSettings()
        .value(QStringLiteral("Admin/InitialPassword"), QString::fromLatin1(kDefaultAdminPassword))
        .toString();
}

QString webSiteAddress() {
    return QSettings()
        .value(QStringLiteral("Tarnwick/WebSite"), QString::fromLatin1(kDefaultWebSite))
        .toString();
}

QString tutorialAddress() {
    return QSettings()
        .value(QStringLiteral("Tarnwick/Tutorial"), QString::fromLatin1(kDefaultTutorial))
        .toString();
}

QStringList calculatorPrograms() {
    return {QStringLiteral("gnome-calculator"),
            QStringLiteral("kcalc"),
            QStringLiteral("galculator"),
            QStringLiteral("qalculate-gtk"),
            QStringLiteral("qalculate-qt"),
            QStringLiteral("mate-calc"),
            QStringLiteral("xcalc")};
}

} // namespace cellstore::settings
