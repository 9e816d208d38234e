/*
 * Defines the four master list layouts and registers each one with its fixed query. Every list
 * uses the stacked thermal style and a footer counting column 1. The supplier and customer lists,
 * built through partyLayout, also sum the balance in column 5. addListReport builds each layout
 * once at registration and captures it, together with the SQL, in the registered closure, which
 * reads the heading flag afresh on each run.
 */
#include "reports/ListReports.h"

#include "database/InfoSettings.h"

namespace cellstore {

namespace {

ReportLayout listLayout(const char* name, const char* title, QList<ReportField> fields) {
    ReportLayout layout;
    layout.name = QString::fromLatin1(name);
    layout.title = QString::fromUtf8(title);
    layout.fields = std::move(fields);
    layout.footer.caption = QStringLiteral("Total:");
    // Counts column 1, which is the name column in every list defined here.
    layout.footer.figures = {{Aggregate::Count, 1, 0}};
    layout.thermalStyle = DetailStyle::Stacked;
    return layout;
}

ReportLayout partyLayout(const char* name, const char* title, const char* key,
                         const char* nameCaption) {
    ReportLayout layout =
        listLayout(name, title,
                   {reportField(key, 0.8), reportField(nameCaption, 2.2), reportField("Address", 3),
                    reportField("Contact #", 1.6), reportField("CNIC #", 1.8),
                    reportField("Balance", 1.4, Qt::AlignRight, FieldFormat::Number)});
    // Balance is field index 5, matching its place at the end of the supplier and customer SELECT
    // lists.
    layout.footer.figures.append({Aggregate::Sum, 5, 5});
    return layout;
}

// The closure keeps the sql pointer, not a copy of the text, so sql has to outlive the registry;
// the string literals passed below do.
void addListReport(ReportRegistry& registry, ReportLayout (*layout)(), const char* sql) {
    const ReportLayout l = layout();
    registry.add(l.name, [l, sql](Database& db, const ReportRequest& request) {
        return ShowReport(db, l, QString::fromLatin1(sql), {},
                          reportHeadingFlag(db, info::kMasterReports), request.values);
    });
}
} // namespace

ReportLayout companyReportLayout() {
    return listLayout("rptCompany", "Company Report",
                      {reportField("SNO", 1), reportField("Company Name", 5)});
}

ReportLayout modelsReportLayout() {
    return listLayout("rptModels", "Device Models Report",
                      {reportField("MDID", 1), reportField("Model Name", 3), reportField("CMP", 1),
                       reportField("Company Name", 3)});
}

ReportLayout supplierReportLayout() {
    return partyLayout("rptSupplier", "Suppliers Report", "SID", "Supplier Name");
}

ReportLayout customerReportLayout() {
    return partyLayout("rptCustomer", "Customers Report", "CID", "Customer Name");
}

void registerListReports(ReportRegistry& registry) {
    addListReport(registry, companyReportLayout, "Select CMP, CName from Company order by CMP");
    // The inner join leaves out any model whose Cmp has no Company row.
    addListReport(registry, modelsReportLayout,
                  "SELECT DevModels.MdID, DevModels.MdName, DevModels.Cmp, Company.CName "
                  "FROM Company INNER JOIN DevModels ON Company.CMP = DevModels.Cmp "
                  "order by MdName");
    addListReport(registry, supplierReportLayout,
                  "Select SID,SName,Address,Contact,CNIC,Balance from Supplier order by SID");
    addListReport(registry, customerReportLayout,
                  "Select CID, CName,Address,Contact,CNIC,Balance from Customer order by CID");
}

} // namespace cellstore
