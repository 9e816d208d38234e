/*
 * Reads and writes the one-line file that names the last user. readOrCreate creates the file
 * holding "Admin" when it is missing. write replaces the file through QSaveFile, so a failed write
 * leaves the old file in place.
 */
#include "shell/LastUserFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace cellstore {

namespace {
const QString kDefaultName = QStringLiteral("Admin");
}

LastUserFile::LastUserFile(QString configFolder) : folder_(std::move(configFolder)) {}

QString LastUserFile::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Cellstore");
}

QString LastUserFile::path() const {
    return folder_ + QStringLiteral("/Qorv/UserN.sys");
}

QString LastUserFile::readOrCreate() const {
    QFile file(path());
    // A missing file that is created gives "Admin" without being read. If creating it fails, the
    // open below fails too and also gives "Admin".
    if (!file.exists() && !write(kDefaultName).isEmpty()) return kDefaultName;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return kDefaultName;
    // Only the first line counts. Both \n and \r are removed, so a file with Windows line ends
    // gives the bare name, and an empty file gives an empty text.
    return QString::fromUtf8(file.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
}

QString LastUserFile::write(const QString& name) const {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder_ + QStringLiteral("/Qorv")))
        return QStringLiteral("Cannot create the folder %1").arg(folder_ + QStringLiteral("/Qorv"));
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return file.errorString();
    file.write(name.toUtf8() + '\n');
    // commit moves the new file into place; until then the old file is untouched.
    if (!file.commit()) return file.errorString();
    return {};
}

} // namespace cellstore
