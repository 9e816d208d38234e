/*
 * Keeps the shop logo's bytes in Info row 1 and this workstation's logo file in step.
 * IsLogoPicture guards both directions: only bytes that Qt recognises as JPEG or PNG and can
 * decode are stored or copied. StoreLogo writes the row and then the file inside one transaction,
 * committing only once the file is in place. SyncLogoFile goes the other way and copies the row to
 * the file when they differ. LoadLogo reads the file back for display.
 */
#include "masters/BusinessLogo.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QSqlQuery>

namespace cellstore {

namespace {
bool writeLogoFile(const QByteArray& bytes, const QString& logoPath) {
    // Creates any missing folders above the logo file; if that fails, nothing is written.
    if (!QDir().mkpath(QFileInfo(logoPath).absolutePath())) return false;
    // Written beside the target and renamed over it when complete.
    QSaveFile file(logoPath);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // A short write is cancelled, so the old logo file stays as it was.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
} // namespace

bool IsLogoPicture(const QByteArray& bytes) {
    // An empty array, such as a missing row's picture, is never a logo.
    if (bytes.isEmpty()) return false;
    QBuffer buffer;
    buffer.setData(bytes);
    // The buffer must be open before the reader can look at it.
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format comes from the header bytes, so GIF or BMP data is refused here before any
    // decoding.
    const QByteArray format = reader.format();
    if (format != "jpeg" && format != "png") return false;
    // Bytes whose header claims JPEG or PNG but which do not decode give a null image and are
    // refused.
    return !reader.read().isNull();
}

bool StoreLogo(Database& db, const QByteArray& bytes, const QString& logoPath) {
    Transaction tx(db);
    // Keyed on NBR = 1. FileLength holds the byte count as text, so a 2048-byte picture stores
    // "2048".
    db.run(Dialect::upsert(QStringLiteral("Info"), {QStringLiteral("NBR")},
                           {QStringLiteral("FileLength"), QStringLiteral("Picture")}),
           {1, QString::number(bytes.size()), bytes});
    if (!writeLogoFile(bytes, logoPath)) return false; // the row is rolled back
    tx.commit();
    return true;
}

bool SyncLogoFile(Database& db, const QString& logoPath) {
    QSqlQuery q = db.run(QStringLiteral("SELECT Picture FROM Info WHERE NBR=1"));
    const QByteArray picture = q.next() ? q.value(0).toByteArray() : QByteArray();
    // Frees the query's result before any file work starts.
    q.finish();
    // With no usable picture in the row, the file is not touched; the result only says whether one
    // is already there.
    if (!IsLogoPicture(picture)) return QFileInfo(logoPath).isFile();
    QFile current(logoPath);
    // If the file already holds exactly these bytes, nothing is written. A file that cannot be
    // opened falls through to a rewrite.
    if (current.open(QIODevice::ReadOnly) && current.readAll() == picture) return true;
    // The file is closed before writeLogoFile renames a new file over it.
    current.close();
    return writeLogoFile(picture, logoPath);
}

QImage LoadLogo(const QString& logoPath) {
    // The file may hold a PNG under its .jpg name: read by content.
    QImageReader reader(logoPath);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

} // namespace cellstore
