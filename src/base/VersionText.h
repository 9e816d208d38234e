#pragma once

#include <QString>

namespace cellstore {

// "Version : " + major + "." + minor + revision, minor and revision joined with
// no separator (1, 0, 5 gives "Version : 1.05").
QString versionLabel(int major, int minor, int revision);
// The label of this build.
QString versionLabel();

} // namespace cellstore
