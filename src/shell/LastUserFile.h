#pragma once

#include <QString>

namespace cellstore {

// The name of the last user who logged in on this computer: one line in
// Qorv/UserN.sys under the user's configuration folder.
class LastUserFile {
public:
    // `configFolder` defaults to the program's folder among the user's
    // configuration folders (…/.config/Cellstore on Linux).
    explicit LastUserFile(QString configFolder = defaultFolder());
    static QString defaultFolder();

    QString path() const;
    // The first line of the file; a missing file is created holding "Admin".
    // Gives "Admin" when the file can be neither read nor created.
    QString readOrCreate() const;
    // Replaces the file with `name` as its single line. Returns the reason
    // when it cannot be written, otherwise an empty text.
    QString write(const QString& name) const;

private:
    QString folder_;
};

} // namespace cellstore
