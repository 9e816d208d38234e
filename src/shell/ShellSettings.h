#pragma once

#include <QString>
#include <QStringList>

namespace cellstore::settings {

// The administrator password a database starts with: written (hashed) into
// Info row 9 only while that row holds none. A shop that sets up many
// counters may choose its own in the program's settings (key
// Admin/InitialPassword); this is the default.
inline constexpr char kDefaultAdminPassword[] = "Qelto";
QString initialAdminPassword();

// The maker's pages behind "Web Site" and "Learning Tutorial". The addresses
// can be changed in the program's settings (keys Tarnwick/WebSite and
// Tarnwick/Tutorial); these are the defaults.
inline constexpr char kDefaultWebSite[] = "https://tarnwick.example.com/";
inline constexpr char kDefaultTutorial[] = "https://tarnwick.example.com/cellvane/tutorial";
QString webSiteAddress();
QString tutorialAddress();

// Calculator programs tried in this order; the first found on the PATH starts.
QStringList calculatorPrograms();

} // namespace cellstore::settings
