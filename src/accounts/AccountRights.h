#pragma once

#include "base/Session.h"

namespace cellstore {

// The four flags of one accounts section (customer or supplier accounts,
// bank, expenses) as its screen uses them.
struct AccountRights {
    bool save = false;
    bool edit = false;
    bool remove = false;
    bool report = false;

    static AccountRights of(const Session& session, Section section) {
        return {session.has(section, Flag::Save), session.has(section, Flag::Edit),
                session.has(section, Flag::Delete), session.has(section, Flag::Report)};
    }
    static AccountRights all() { return {true, true, true, true}; }
};

} // namespace cellstore
