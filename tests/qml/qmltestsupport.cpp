#include "qmltestsupport.h"

#include "objecttree.h"
#include "sandboxpeer.h"

#include <QAccessible>
#include <QColor>
#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QQuickWindow>
#include <QScreen>
#include <QKeyEvent>
#include <QQmlContext>
#include <QQuickItem>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

QtMessageHandler handlerBeforeQmlGuard = nullptr;

void failOnQmlWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (handlerBeforeQmlGuard)
        handlerBeforeQmlGuard(type, context, message);
    // The program's own log lines (orvo.*) report what the devices did, and the platform's
    // (qt.qpa.*: fonts, screens) what the machine has: both stay warnings. Any other warning
    // (the QML engine's, a view's, a model's) is a defect of the window.
    const bool passedOn = context.category
        && (qstrncmp(context.category, "orvo.", 5) == 0 || qstrncmp(context.category, "qt.qpa.", 7) == 0);
    if ((type == QtWarningMsg || type == QtCriticalMsg) && !passedOn && QTest::currentTestFunction())
        QTest::qFail(qPrintable(QStringLiteral("QML warning: ") + message), __FILE__, __LINE__);
}

} // namespace

void failTestsOnQmlWarnings()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The test library installs its own handler, which hands nothing on, when the first test
    // starts: this one goes in front of it as soon as a test runs.
    auto *watch = new QTimer(QCoreApplication::instance());
    watch->setInterval(0);
    QObject::connect(watch, &QTimer::timeout, watch, [watch] {
        if (!QTest::currentTestFunction())
            return;
        watch->stop();
        watch->deleteLater();
        handlerBeforeQmlGuard = qInstallMessageHandler(failOnQmlWarning);
    });
    watch->start();
}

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

namespace {

double luminance(const QColor &colour)
{
    auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double x = luminance(a), y = luminance(b);
    return (qMax(x, y) + 0.05) / (qMin(x, y) + 0.05);
}

// The item's opacity as drawn: its own times its ancestors'.
double drawnOpacity(const QQuickItem *item)
{
    double opacity = 1;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

} // namespace

QStringList QmlTestSupport::lowContrastTexts(QObject *root, double least) const
{
    weighed = 0;
    QQuickWindow *window = qobject_cast<QQuickWindow *>(root);
    if (!window) {
        if (auto *item = qobject_cast<QQuickItem *>(root))
            window = item->window();
    }
    if (!window)
        return {QStringLiteral("no window to look at")};
    // The software scene graph draws no picture of an off-screen window but the screen's grab.
    const QImage picture = window->screen()->grabWindow(window->winId()).toImage();
    if (picture.isNull())
        return {QStringLiteral("the window gives no picture")};
    const double scale = picture.width() / qMax(1.0, double(window->width()));
    QStringList found;
    for (QObject *object : ObjectTree::all(root)) {
        auto *item = qobject_cast<QQuickItem *>(object);
        if (!item || !(item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")))
            continue;
        const QString text = item->property("text").toString();
        if (text.trimmed().isEmpty() || !item->isVisible() || !item->isEnabled() || item->width() < 1 || item->height() < 1)
            continue;
        const double opacity = drawnOpacity(item);
        if (opacity < 0.05)
            continue;
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        QRect pixels = QRect(int(box.x() * scale), int(box.y() * scale), int(box.width() * scale), int(box.height() * scale))
                                 .intersected(picture.rect());
        if (pixels.isEmpty())
            continue;
        // A text that fills its button also covers the button's rim: a crisp one-pixel rim
        // can outnumber each shade of a gradient face. The rim is left out.
        if (pixels.width() > 8 && pixels.height() > 8)
            pixels.adjust(2, 2, -2, -2);
        // Colours binned coarsely, so that a gradient face counts as one; the background is
        // the mean of the fullest bin.
        struct Bin {
            int count = 0;
            qint64 r = 0, g = 0, b = 0;
        };
        QHash<int, Bin> bins;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                Bin &bin = bins[(qRed(pixel) >> 4) << 8 | (qGreen(pixel) >> 4) << 4 | (qBlue(pixel) >> 4)];
                ++bin.count;
                bin.r += qRed(pixel);
                bin.g += qGreen(pixel);
                bin.b += qBlue(pixel);
            }
        }
        Bin fullest;
        for (const Bin &bin : qAsConst(bins)) {
            if (bin.count > fullest.count)
                fullest = bin;
        }
        const QRgb background = qRgb(int(fullest.r / fullest.count), int(fullest.g / fullest.count), int(fullest.b / fullest.count));
        const QColor behind = QColor::fromRgb(background);
        QColor colour = item->property("color").value<QColor>();
        const double alpha = colour.alphaF() * opacity;
        colour = QColor::fromRgbF(colour.redF() * alpha + behind.redF() * (1 - alpha),
                                  colour.greenF() * alpha + behind.greenF() * (1 - alpha),
                                  colour.blueF() * alpha + behind.blueF() * (1 - alpha));
        ++weighed;
        const double ratio = contrast(colour, behind);
        if (ratio < least) {
            found << QStringLiteral("%1 \"%2\": %3 %4 on %5")
                         .arg(item->objectName(), text.left(40))
                         .arg(ratio, 0, 'f', 2)
                         .arg(colour.name(), behind.name());
        }
    }
    return found;
}

QStringList QmlTestSupport::unnamedControls(QObject *root) const
{
    // The Qt Quick Controls 1 types are QML types over a plain item: known by their names.
    static const QStringList controlTypes{QStringLiteral("ToolButton"), QStringLiteral("Button_QMLTYPE"),
                                          QStringLiteral("CheckBox_QMLTYPE"), QStringLiteral("TextField_QMLTYPE")};
    // As when a screen reader is on: the controls give their roles and names then.
    QAccessible::setActive(true);
    QStringList found;
    names.clear();
    for (QObject *object : ObjectTree::all(root)) {
        auto *item = qobject_cast<QQuickItem *>(object);
        if (!item || item->objectName().isEmpty() || !item->isVisible())
            continue;
        const QString type = QString::fromLatin1(item->metaObject()->className());
        bool control = item->inherits("QQuickAbstractButton") || item->inherits("QQuickComboBox")
            || (item->inherits("QQuickTextInput") && !item->property("readOnly").toBool())
            || (item->inherits("QQuickListView") && item->activeFocusOnTab());
        for (const QString &prefix : controlTypes)
            control |= type.startsWith(prefix);
        if (!control)
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item);
        const QAccessible::Role role = accessible ? accessible->role() : QAccessible::NoRole;
        const QString name = accessible ? accessible->text(QAccessible::Name).trimmed() : QString();
        QStringList missing;
        if (role == QAccessible::NoRole || role == QAccessible::Client)
            missing << QStringLiteral("role");
        if (name.isEmpty())
            missing << QStringLiteral("name");
        if (!missing.isEmpty())
            found << QStringLiteral("%1 (%2): no %3").arg(item->objectName(), type, missing.join(QStringLiteral(", no ")));
        else
            names << QStringLiteral("%1=%2").arg(item->objectName(), name);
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
