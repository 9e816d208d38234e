#pragma once

#include "crash/ShopWork.h"

namespace cellstore::crash {

// A handset in stock sold on the invoice screen (without its widgets): the
// customer's code typed, the IMEI scanned, the sale price entered and Save
// answered Yes, as at the counter. Throws when the screen does not save it.
void SellOnScreen(Database& db, QRandomGenerator& rng, Progress& progress);

} // namespace cellstore::crash
