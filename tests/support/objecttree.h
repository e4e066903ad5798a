#pragma once
// Finds an object of a loaded QML window by its objectName, the one way every test, the UI
// harness and the screenshots reach the page's parts. The walk follows QObject children and
// visual children, so it crosses the files the page is made of and the pop-ups, whose items
// live in the window's overlay.

#include <QList>
#include <QString>

class QObject;

namespace ObjectTree {

// The first object below root (breadth first, root excluded) with this objectName.
QObject *find(QObject *root, const QString &objectName);

// Every object below root, root included, in the order of the same walk.
QList<QObject *> all(QObject *root);

} // namespace ObjectTree
