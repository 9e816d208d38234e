#pragma once

#include "reports/ReportLayout.h"

namespace cellstore {

// The layout of a printed stock document's lines: "S.No", "Device Name",
// "Device Model", "IME1", "IME2", "Qty", the price column captioned
// `priceCaption`, "Item Net", and the footer "TOTAL:            Items:" with
// the number of lines, the quantity and the total. The heading is the
// caller's.
ReportLayout DocumentLinesLayout(const char* name, const char* title, const char* priceCaption);

} // namespace cellstore
