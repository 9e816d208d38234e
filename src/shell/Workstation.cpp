/*
 * Builds the bracketed workstation name from a host name cut to 256 characters.
 */
#include "shell/Workstation.h"

#include <QSysInfo>

namespace cellstore {

QString CompNameFor(const QString& hostName) {
    return QStringLiteral("[ ") + hostName.left(256) + QStringLiteral(" ]");
}

QString ThisCompName() {
    return CompNameFor(QSysInfo::machineHostName());
}

} // namespace cellstore
