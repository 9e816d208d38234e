// The user's data folder, moved to a temporary one for the life of the object,
// so tests run side by side never share files kept there (the report logo, the
// default database).
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QTemporaryDir>

namespace cellstore::test {

class DataHome {
public:
    DataHome() : old_(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", dir_.path().toLocal8Bit());
        QCoreApplication::setApplicationName("Cellstore");
    }
    ~DataHome() {
        if (old_.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", old_);
    }
    DataHome(const DataHome&) = delete;
    DataHome& operator=(const DataHome&) = delete;
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QByteArray old_;
};

} // namespace cellstore::test
