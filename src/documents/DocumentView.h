#pragma once

#include "base/Dialogs.h"
#include "database/Database.h"
#include "database/Money.h"
#include "documents/DocumentKind.h"
#include "documents/PickList.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace cellstore {

// A grid column of a view: its caption, width in pixels and alignment.
struct ViewColumn {
    const char* caption;
    int width;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
};

// What a view of one kind of document shows and offers.
struct ViewTraits {
    DocumentKind kind;
    const char* screen;        // frmInvVw
    const char* caption;       // "Invoice  View"
    const char* heading;       // "INVOICE VIEW"
    const char* partyCaption;  // "Customer:"
    const char* numberCaption; // "Inv #"
    const char* headerView;    // the joined view the header is read from
    const char* linesView;     // the joined view the grid lines come from
    const char* lineColumns;   // the grid's select list, in its order
    QList<ViewColumn> columns;
    const char* showButton; // "Show Sale Invoice"
    const char* editButton; // "Edit Invoice"
    bool imeiSearch;        // the invoice view finds an invoice by a handset's IMEI
    bool keepsHeader;       // a number without a document leaves the header shown before
};

const ViewTraits& viewTraitsOf(DocumentKind kind);

// What a view asks of the rest of the program.
struct ViewHooks {
    std::function<void(qint64 number)> print; // the document, as its screen prints it
    std::function<void(qint64 number)> edit;  // the document handed to its screen
    std::function<void()> showScreen;         // the document screen brought to the front
};

// The read-only view of saved documents of one kind, without its widgets:
// paging by number, the header and lines of the document shown, finding an
// invoice by a handset's IMEI, and its buttons.
class DocumentView {
public:
    enum class Field { Code, Name, Address, Cnic, Contact, Number, Date, Time };

    DocumentView(DocumentKind kind, Database& db, Dialogs& dialogs);

    const ViewTraits& traits() const { return view_; }
    void setRights(bool print, bool edit) {
        printRight_ = print;
        editRight_ = edit;
    }
    void setHooks(ViewHooks hooks) { hooks_ = std::move(hooks); }

    // Opening: the highest saved document.
    void open();
    void previous();
    void next();
    // Enter in the number box: an empty box takes the current number.
    void goTo(const QString& typed);
    // Enter in the IMEI box.
    void findImei(const QString& imei);
    // A row of the list of invoices found by IMEI picked (double-click).
    void pickFound(int row);
    void closeFound();

    const QString& field(Field f) const { return fields_[static_cast<int>(f)]; }
    qint64 current() const { return current_; }
    qint64 highest() const { return highest_; }
    const QList<QVariantList>& lines() const { return lines_; }
    int linesVersion() const { return linesVersion_; }
    Money total() const { return total_; }
    const PickList& found() const { return found_; }
    bool imeiBoxFocused() const { return imeiFocus_; }

    bool canPrint() const { return printRight_; }
    bool canEdit() const { return editRight_; }
    void print();
    void edit();
    void showScreen();

private:
    void clear();
    void show(qint64 number);

    const ViewTraits& view_;
    const DocumentTraits& kind_;
    Database& db_;
    Dialogs& dialogs_;
    ViewHooks hooks_;
    bool printRight_ = false, editRight_ = false;
    QString fields_[8];
    qint64 current_ = 0, highest_ = 0;
    qint64 shown_ = 0; // the number the header shows
    QList<QVariantList> lines_;
    int linesVersion_ = 0;
    Money total_;
    PickList found_;
    bool imeiFocus_ = false;
};

} // namespace cellstore
