#pragma once

#include "database/Database.h"

#include <QString>

#include <array>
#include <vector>

namespace cellstore {

// The seven sections a user's rights are given for, numbered as `UsrRight.Sect`.
enum class Section {
    MasterTables = 1,
    Purchase = 2, // "Purchase / P. Return"
    Sale = 3,     // "Sale / S. Return"
    SupplierAccounts = 4,
    CustomerAccounts = 5,
    Bank = 6,
    Expenses = 7,
};
// The four flags of a section: columns SV, Edt, Dlt and Rpt of UsrRight.
enum class Flag { Save, Edit, Delete, Report };

inline constexpr int kSectionCount = 7;
inline constexpr int kFlagCount = 4;

// "Master Tables", "Purchase / P. Return", ...
QString sectionCaption(Section section);
Section sectionAt(int number); // 1..7

struct Right {
    Section section;
    Flag flag;
};

// A user's 28 flags; all off until a user logs in.
class Rights {
public:
    bool has(Section section, Flag flag) const { return flags_[index(section, flag)]; }
    bool has(const Right& right) const { return has(right.section, right.flag); }
    void set(Section section, Flag flag, bool granted) { flags_[index(section, flag)] = granted; }
    void set(const Right& right, bool granted) { set(right.section, right.flag, granted); }
    static Rights all();
    bool operator==(const Rights&) const = default;

private:
    static size_t index(Section section, Flag flag) {
        return static_cast<size_t>((static_cast<int>(section) - 1) * kFlagCount +
                                   static_cast<int>(flag));
    }
    std::array<bool, kSectionCount * kFlagCount> flags_{};
};

// What a menu item, dashboard button or screen button needs: every right in
// `needs` (none: open to everybody). A `silent` check refuses without a message.
struct RightCheck {
    std::vector<Right> needs;
    bool silent = false;
    bool allows(const Rights& rights) const;
};

// Reads a user's rights rows in `Sect` order: the first row gives section 1,
// the second section 2, and so on (by position); sections without a row of
// their own are off. Returns false, leaving `into` as it was, when the user
// has no rows.
bool ReadUserRights(Database& db, qint64 userId, Rights& into);

} // namespace cellstore
