#pragma once

#include <QString>

namespace cellstore {

// The name the program goes by in messages, its version output and its data folder.
inline const QString kProductName = QStringLiteral("Cellstore");

// Names the program to the platform before anything reads a standard folder:
// the data folder becomes ".../Cellstore" (no organisation folder above it).
void setProgramIdentity();

// "Cellstore 1.0.5 (Version : 1.05)".
QString versionLine();

} // namespace cellstore
