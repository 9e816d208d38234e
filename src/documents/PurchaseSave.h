#pragma once

#include "documents/DocumentSave.h"

namespace cellstore {

// Saves this workstation's purchase buffer as card `header.number`: the one
// document save, with the card's items (new ones created, known ones updated
// except their type and category) written before its lines.
DocumentSaved SavePurchase(Database& db, const DocumentHeader& header, LineBuffer& buffer,
                           const QDateTime& now);

} // namespace cellstore
