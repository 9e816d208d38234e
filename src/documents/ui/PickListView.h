#pragma once

#include "documents/PickList.h"

#include <QTableWidget>

namespace cellstore {

// A pick list shown over a document screen: the rows a lookup found, one
// picked with Enter, the list left with Escape. The screen handles the keys.
class PickListView : public QTableWidget {
    Q_OBJECT
public:
    explicit PickListView(QWidget* parent = nullptr);
    // Shows the list (or hides it when it is empty of kind).
    void showList(const PickList& list);
};

} // namespace cellstore
