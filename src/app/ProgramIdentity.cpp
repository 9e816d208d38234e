/*
 * Gives the program its name and version for Qt and the terminal; setProgramIdentity sets an empty
 * organisation, the product name and the version text.
 */
#include "app/ProgramIdentity.h"

#include "base/Version.h"
#include "base/VersionText.h"

#include <QCoreApplication>

namespace cellstore {

void setProgramIdentity() {
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(kProductName);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(version::kText));
}

QString versionLine() {
    return QStringLiteral("%1 %2 (%3)")
        .arg(kProductName, QString::fromLatin1(version::kText), versionLabel());
}

} // namespace cellstore
