/*
 * Prints both kinds of return through one routine. ReturnPaper holds what sets a sale return apart
 * from a purchase return on paper (layout name, captions and report parameter), and paperOf picks
 * one by DocumentKind. ReturnReport puts those captions beside the heading values of a
 * DocumentPrint and reads the lines from the view and number column that traitsOf gives for the
 * kind. registerReturnReports adds one report command per kind; each command reads the saved
 * document's print and passes it to ReturnReport.
 */
#include "documents/ReturnReports.h"

#include "documents/DocumentKind.h"
#include "documents/DocumentLayout.h"

namespace cellstore {

namespace {
// How the two returns differ on paper.
struct ReturnPaper {
    const char* layout;
    const char* windowTitle;
    const char* heading;
    // Both papers give this caption, and ReturnReport keeps it even when costColumn switches the
    // column's values.
    const char* priceCaption; // the price column's caption, whichever price it shows
    const char* partyCaption;
    const char* numberCaption;
    // The same text serves as the parameter's name in the registry and as the key read from the
    // request.
    const char* numberParam; // the report command's parameter
    const char* numberMeans;
};
const ReturnPaper kSaleReturnPaper{
    "rptSaleRet",        "SALE RETURN", "SALE RETURN", "Sale",
    "CUSTOMER Details:", "SR.No:",      "InvNo",       "sale return number"};
const ReturnPaper kPurchaseReturnPaper{"rptPReturn", "Purchase Return",       "PURCHASE RETURN",
                                       "Cost",       "Supplier Details:",     "PR #",
                                       "Crd",        "purchase return number"};

const ReturnPaper& paperOf(DocumentKind kind) {
    // Any kind other than PurchaseReturn, not only SaleReturn, gets the sale return paper.
    return kind == DocumentKind::PurchaseReturn ? kPurchaseReturnPaper : kSaleReturnPaper;
}

QString latin(const char* text) {
    return QString::fromLatin1(text);
}
} // namespace

Report ReturnReport(Database& db, const DocumentPrint& print, const ProgramValues& values,
                    bool costColumn) {
    const ReturnPaper& paper = paperOf(print.kind);
    const DocumentTraits& traits = traitsOf(print.kind);
    ReportLayout layout = DocumentLinesLayout(paper.layout, paper.heading, paper.priceCaption);
    layout.windowTitle = latin(paper.windowTitle);
    // Two to a line: the party at the left, the return at the right.
    layout.headingValues = {{latin(paper.partyCaption), print.customerName},
                            {latin(paper.numberCaption), QString::number(print.number)},
                            {QString(), print.address},
                            {QStringLiteral("Date:"), print.date},
                            {QString(), print.cnicContact},
                            {QStringLiteral("Time:"), print.time}};
    // The view and the number column both come from the kind's traits, so the WHERE clause always
    // filters on that kind's own number; costColumn swaps the Sale column for Cost without
    // changing its caption.
    return ShowReport(db, layout,
                      QStringLiteral("SELECT SNO, PName, MdName, IME1, IME2, Qty, %1, Net FROM "
                                     "%2 WHERE %3=? ORDER BY SNO")
                          .arg(costColumn ? QStringLiteral("Cost") : QStringLiteral("Sale"),
                               latin(traits.view), latin(traits.number)),
                      {print.number}, print.heading, values);
}

void registerReturnReports(ReportRegistry& registry) {
    for (const DocumentKind kind : {DocumentKind::SaleReturn, DocumentKind::PurchaseReturn}) {
        const ReturnPaper& paper = paperOf(kind);
        // The pointer refers to a static string, so the lambda can hold it after the loop and
        // after paper goes out of scope.
        const char* param = paper.numberParam;
        registry.add(latin(paper.layout),
                     [kind, param](Database& db, const ReportRequest& request) {
                         // The document's number is read from the request under the kind's own
                         // parameter name, InvNo or Crd.
                         return ReturnReport(db,
                                             SavedDocumentPrint(db, kind, request.number(param)),
                                             request.values);
                     },
                     {{latin(param), latin(paper.numberMeans)}});
    }
}

} // namespace cellstore
