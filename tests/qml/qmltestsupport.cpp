#include "qmltestsupport.h"

#include "objecttree.h"
#include "sandboxpeer.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQmlContext>
#include <QQuickItem>
#include <QTcpServer>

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

QStringList QmlTestSupport::markupTexts(QObject *root) const
{
    QStringList found;
    for (QObject *object : ObjectTree::all(root)) {
        if (!object->inherits("QQuickText"))
            continue;
        // Text.PlainText is 0 in QQuickText::TextFormat.
        if (object->property("textFormat").toInt() == 0)
            continue;
        const QString text = object->property("text").toString();
        const QQmlContext *context = qmlContext(object);
        const QUrl document = context ? context->baseUrl() : QUrl();
        // The program's documents lie at the root of the resources; the styles' own below it.
        const bool ours = document.scheme() == QLatin1String("qrc") && !document.path().mid(1).contains(QLatin1Char('/'));
        if (ours || text.contains(QLatin1Char('<')))
            found << QStringLiteral("%1 %2: %3").arg(document.toString(), object->objectName(), text);
    }
    return found;
}

int QmlTestSupport::listenForFetches()
{
    if (!fetchServer) {
        fetchServer = new QTcpServer(const_cast<QmlTestSupport *>(this));
        if (!fetchServer->listen(Sandbox::toolAddress()))
            return 0;
        connect(fetchServer, &QTcpServer::newConnection, this, [this] {
            // Held open without an answer: a connection closed at once would be tried again.
            while (fetchServer->nextPendingConnection())
                ++fetchCount;
        });
    }
    return fetchServer->serverPort();
}
