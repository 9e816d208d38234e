/*
 * Formats the version label; the form without arguments passes this build's version numbers to the
 * three-number form.
 */
#include "base/VersionText.h"

#include "base/Version.h"

namespace cellstore {

QString versionLabel(int major, int minor, int revision) {
    return QStringLiteral("Version : %1.%2%3").arg(major).arg(minor).arg(revision);
}

QString versionLabel() {
    return versionLabel(version::kMajor, version::kMinor, version::kRevision);
}

} // namespace cellstore
