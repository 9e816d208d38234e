#pragma once

#include "database/Database.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// The shop's logo lives twice: its bytes in Info row 1 (`Picture`, with the
// byte count as text in `FileLength`), shared by every workstation, and as the
// logo file each workstation's report headings read.
namespace cellstore {

// True when the bytes are a whole JPEG or PNG picture.
bool IsLogoPicture(const QByteArray& bytes);

// Stores the picture in Info row 1 (adding the row when it is missing) and
// replaces the logo file with it in one step, so no other file is left
// beside it. Returns false, with nothing stored, when the file cannot be
// written; a failing statement throws DbError.
bool StoreLogo(Database& db, const QByteArray& bytes, const QString& logoPath);

// Brings this workstation's logo file in line with the picture of Info row 1:
// written when it is missing or holds another picture. Without a picture in
// the row the file is left as it is. Returns whether the file exists afterwards.
bool SyncLogoFile(Database& db, const QString& logoPath);

// The logo file as a picture; a null image when it is missing or unreadable.
QImage LoadLogo(const QString& logoPath);

} // namespace cellstore
