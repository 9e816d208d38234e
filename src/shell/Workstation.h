#pragma once

#include <QString>

namespace cellstore {

// `CompName`: "[ " + the computer's name (at most 256 characters) + " ]".
// Every line buffer row and printer row of this workstation carries it.
QString CompNameFor(const QString& hostName);
QString ThisCompName();

} // namespace cellstore
