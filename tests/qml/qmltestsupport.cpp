#include "qmltestsupport.h"

#include "objecttree.h"
#include "sandboxpeer.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>

QmlTestSupport::QmlTestSupport(QObject *parent)
    : QObject(parent)
{
}

QmlTestSupport::~QmlTestSupport() = default;

void QmlTestSupport::clearLog()
{
    if (!log)
        log = std::make_unique<LogCapture>();
    log->clear();
}

QStringList QmlTestSupport::logLines() const
{
    return log ? log->lines() : QStringList();
}

QObject *QmlTestSupport::find(QObject *root, const QString &objectName) const
{
    return ObjectTree::find(root, objectName);
}

void QmlTestSupport::type(QObject *item, const QString &text) const
{
    if (!item)
        return;
    for (const QChar character : text) {
        // Qt's key codes for ASCII are the upper-case characters; other characters come as text alone.
        const int key = character.unicode() < 0x7f ? character.toUpper().unicode() : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(item, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(item, &release);
    }
}
