#include "reports/ListReports.h"

namespace cellstore {

namespace {
constexpr int kMasterReportsRow = 1;

ReportField text(const char* caption, double width) {
    return {QString::fromUtf8(caption), width, Qt::AlignLeft, FieldFormat::Text, true, {}};
}
ReportField amount(const char* caption, double width) {
    return {QString::fromUtf8(caption), width, Qt::AlignRight, FieldFormat::Number, true, {}};
}

ReportLayout listLayout(const char* name, const char* title, QList<ReportField> fields) {
    ReportLayout layout;
    layout.name = QString::fromLatin1(name);
    layout.title = QString::fromUtf8(title);
    layout.fields = std::move(fields);
    layout.footer.caption = QStringLiteral("Total:");
    layout.footer.figures = {{Aggregate::Count, 1, 0}};
    layout.thermalStyle = DetailStyle::Stacked;
    return layout;
}

ReportLayout partyLayout(const char* name, const char* title, const char* key,
                         const char* nameCaption) {
    ReportLayout layout =
        listLayout(name, title,
                   {text(key, 0.8), text(nameCaption, 2.2), text("Address", 3),
                    text("Contact #", 1.6), text("CNIC #", 1.8), amount("Balance", 1.4)});
    layout.footer.figures.append({Aggregate::Sum, 5, 5});
    return layout;
}

void addListReport(ReportRegistry& registry, ReportLayout (*layout)(), const char* sql) {
    const ReportLayout l = layout();
    registry.add(l.name, [l, sql](Database& db, const ReportRequest& request) {
        Report report = ShowReport(db, l, QString::fromLatin1(sql), {},
                                   reportHeadingFlag(db, kMasterReportsRow), request.values);
        report.printedOn = request.today;
        return report;
    });
}
} // namespace

ReportLayout companyReportLayout() {
    return listLayout("rptCompany", "Company Report", {text("SNO", 1), text("Company Name", 5)});
}

ReportLayout modelsReportLayout() {
    return listLayout(
        "rptModels", "Device Models Report",
        {text("MDID", 1), text("Model Name", 3), text("CMP", 1), text("Company Name", 3)});
}

ReportLayout supplierReportLayout() {
    return partyLayout("rptSupplier", "Suppliers Report", "SID", "Supplier Name");
}

ReportLayout customerReportLayout() {
    return partyLayout("rptCustomer", "Customers Report", "CID", "Customer Name");
}

void registerListReports(ReportRegistry& registry) {
    addListReport(registry, companyReportLayout, "Select CMP, CName from Company order by CMP");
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
