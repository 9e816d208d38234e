#pragma once

#include <QString>

namespace cellstore {

// The longest IMEI a box takes.
constexpr int kImeiLength = 15;

// A handset IMEI is valid when, trimmed, it is exactly 15 decimal digits.
bool IsValidImei(const QString& text);

} // namespace cellstore
