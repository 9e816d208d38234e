/*
 * Maps the session's Master Tables flags to rights: Save to save, Delete to remove, Report to
 * report.
 */
#include "masters/MasterRights.h"

namespace cellstore::masters {

MasterRights rightsOf(const Session& session) {
    MasterRights r;
    r.save = session.has(Section::MasterTables, Flag::Save);
    r.remove = session.has(Section::MasterTables, Flag::Delete);
    r.report = session.has(Section::MasterTables, Flag::Report);
    return r;
}

} // namespace cellstore::masters
