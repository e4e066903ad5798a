/*
 * Walks a window's objects breadth first along both QObject children and, for Quick items, visual
 * children; find() stops at the first name match, and all() never stops and collects every visited
 * object.
 */
#include "objecttree.h"

#include <QObject>
#include <QQuickItem>
#include <QSet>

namespace {

// Visits root and everything below it breadth first until visit() returns true; returns
// the object it stopped at.
template <typename Visit>
QObject *walk(QObject *root, Visit visit)
{
    if (!root)
        return nullptr;
    QList<QObject *> pending{root};
    QSet<QObject *> seen;
    while (!pending.isEmpty()) {
        QObject *object = pending.takeFirst();
        // An item can be both a QObject child and a visual child, so the seen set keeps it from
        // being visited twice.
        if (seen.contains(object))
            continue;
        seen.insert(object);
        if (visit(object))
            return object;
        pending += object->children();
        if (auto *item = qobject_cast<QQuickItem *>(object)) {
            for (QQuickItem *child : item->childItems())
                pending << child;
        }
    }
    return nullptr;
}

} // namespace

QObject *ObjectTree::find(QObject *root, const QString &objectName)
{
    return walk(root, [root, &objectName](QObject *object) {
        // Root itself never matches, even when its own objectName is the one asked for.
        return object != root && object->objectName() == objectName;
    });
}

QList<QObject *> ObjectTree::all(QObject *root)
{
    QList<QObject *> objects;
    walk(root, [&objects](QObject *object) {
        objects << object;
        return false;
    });
    return objects;
}
