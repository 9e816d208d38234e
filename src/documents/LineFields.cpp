/*
 * Turns one field of a buffered line into the text a box or grid cell shows: numbers in decimal,
 * text as stored, and amounts through the caller's formatter, or Money's own text when none is
 * given.
 */
#include "documents/LineFields.h"

namespace cellstore {

QString LineText(const BufferLine& l, LineField field, QString (*amount)(Money)) {
    const auto money = [amount](Money m) { return amount ? amount(m) : m.toString(); };
    switch (field) {
    case LineField::Sno:
        return QString::number(l.sno);
    case LineField::Rndt:
        return l.rndt;
    case LineField::PName:
        return l.pname;
    case LineField::CatName:
        return l.catName;
    case LineField::Cmp:
        return QString::number(l.cmp);
    case LineField::CName:
        return l.cname;
    case LineField::Mdid:
        return QString::number(l.mdid);
    case LineField::MdName:
        return l.mdname;
    case LineField::Qty:
        return QString::number(l.qty);
    case LineField::Cost:
        return money(l.cost);
    case LineField::Sale:
        return money(l.sale);
    case LineField::Ime1:
        return l.ime1;
    case LineField::Ime2:
        return l.ime2;
    case LineField::Ime3:
        return l.ime3;
    case LineField::Ime4:
        return l.ime4;
    case LineField::Net:
        return money(l.net);
    case LineField::Itm:
        return QString::number(l.itm);
    }
    // Reached only for a value outside the named fields, which shows as empty text.
    return {};
}

} // namespace cellstore
