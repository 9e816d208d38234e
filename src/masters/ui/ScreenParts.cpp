/*
 * Shared helpers for the master screens. One turns the session's Master Tables flags into a
 * MasterRights value and one makes buttons that Enter clicks. Others close a screen whether it
 * sits in an MDI child window or stands alone, tell whether it is the one in front, and centre a
 * panel on a stretching grid.
 */
#include "masters/ui/ScreenParts.h"

#include <QGridLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace cellstore::masters {

MasterRights rightsOf(const Session& session) {
    MasterRights r;
    r.save = session.has(Section::MasterTables, Flag::Save);
    r.edit = session.has(Section::MasterTables, Flag::Edit);
    r.remove = session.has(Section::MasterTables, Flag::Delete);
    r.report = session.has(Section::MasterTables, Flag::Report);
    return r;
}

QPushButton* screenButton(const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    QString name = caption;
    // The object name is the caption without ampersands and dots, so "&Save..." is named "Save";
    // the copy is needed because QString::remove changes its own string.
    button->setObjectName(name.remove(QLatin1Char('&')).remove(QLatin1Char('.')));
    button->setAutoDefault(true); // Enter clicks it, as Space does
    return button;
}

void closeScreen(QWidget* screen) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget()))
        sub->close();
    else
        screen->close();
}

bool isFrontScreen(const QWidget* screen) {
    auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    if (!sub) return true;
    // The current child window stays current while a message box has the focus.
    return sub->mdiArea() && sub->mdiArea()->currentSubWindow() == sub;
}

void centrePanel(QWidget* screen, QWidget* panel) {
    // The panel sits in cell (1,1) between stretching rows 0 and 2 and columns 0 and 2, so spare
    // space splits evenly around it.
    auto* layout = new QGridLayout(screen);
    layout->addWidget(panel, 1, 1);
    layout->setRowStretch(0, 1);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(2, 1);
}

} // namespace cellstore::masters
