#include "objecttree.h"

#include <QObject>
#include <QQuickItem>
#include <QSet>

QObject *ObjectTree::find(QObject *root, const QString &objectName)
{
    if (!root)
        return nullptr;
    QList<QObject *> pending{root};
    QSet<QObject *> seen;
    while (!pending.isEmpty()) {
        QObject *object = pending.takeFirst();
        if (seen.contains(object))
            continue;
        seen.insert(object);
        if (object != root && object->objectName() == objectName)
            return object;
        pending += object->children();
        if (auto *item = qobject_cast<QQuickItem *>(object)) {
            for (QQuickItem *child : item->childItems())
                pending << child;
        }
    }
    return nullptr;
}
