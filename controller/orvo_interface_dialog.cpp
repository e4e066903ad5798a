// The interface question for the window: a modal item dialog without a parent window.
#include "orvo.h"

#include <QInputDialog>

bool ORVO::askForInterface(const QStringList &items, int current, QString *chosenItem)
{
    bool accepted = false;
    const QString item = QInputDialog::getItem(nullptr, tr("Select Network Interface for Scanning"),
                                               tr("Network Interface:"), items, current, false, &accepted,
                                               Qt::Dialog, Qt::ImhNone);
    if (!accepted || !items.contains(item))
        return false;
    *chosenItem = item;
    return true;
}
