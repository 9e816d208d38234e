#pragma once

#include "base/AppContext.h"
#include "shell/UserAdmin.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;

namespace cellstore {

// The "User Rights" tab: a user's 28 check boxes, one row per section.
class AdminRightsTab : public QWidget {
    Q_OBJECT
public:
    AdminRightsTab(AppContext& context, UserAdmin& admin, QWidget* parent = nullptr);

    QComboBox* userBox() const { return user_; }
    QCheckBox* box(Section section, Flag flag) const;
    Rights shownRights() const;

    // Refills "User Name:" with every user; the first is chosen.
    void refillUsers();

private:
    void showUser();
    void save();
    qint64 chosenUser() const;

    AppContext& context_;
    UserAdmin& admin_;
    QComboBox* user_ = nullptr;
    std::array<std::array<QCheckBox*, kFlagCount>, kSectionCount> boxes_{};
};

} // namespace cellstore
