// The interface question without a user interface: nobody can answer it, so it counts as
// cancelled. Programs without a display choose their address themselves (bindToAddress).
#include "orvo.h"

#include "logging.h"

bool ORVO::askForInterface(const QStringList &items, int, QString *)
{
    qCWarning(lcInterface).noquote() << "No user interface to choose among" << items.join(QStringLiteral(", "));
    return false;
}
