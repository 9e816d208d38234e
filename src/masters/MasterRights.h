#pragma once

#include "base/Session.h"

namespace cellstore {

// The "Master Tables" rights of the logged-in user, as the particulars,
// business information and options screens use them.
struct MasterRights {
    bool save = false;   // Save on particulars and business information, Browse.., report headings
    bool remove = false; // Delete and Edit on particulars
    bool report = false; // &Report on particulars
};

namespace masters {
// The "Master Tables" rights of the logged-in user.
MasterRights rightsOf(const Session& session);
} // namespace masters

} // namespace cellstore
