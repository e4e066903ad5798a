#pragma once
// Helpers published to the QML tests as `testSupport`: finding an element of a loaded
// document by its objectName (also inside pop-ups, whose items live in the window's
// overlay), typing text into a field as key presses, so that validators and input
// masks see every keystroke, and reading the debug output.

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class LogCapture;
class QTcpServer;

// From now on a warning other than the program's own log lines and the platform's (a binding
// loop, a reference or type error in a QML document, a view's or a model's complaint) fails
// the test that is running: such a warning is a defect.
void failTestsOnQmlWarnings();

class QmlTestSupport : public QObject
{
    Q_OBJECT

public:
    explicit QmlTestSupport(QObject *parent = nullptr);
    ~QmlTestSupport() override;

    // The first object below root (QObject children and visual children) with this name.
    Q_INVOKABLE QObject *find(QObject *root, const QString &objectName) const;
    // One key press and release per character, delivered to the item.
    Q_INVOKABLE void type(QObject *item, const QString &text) const;
    // The debug output (console.log included) written since the last clearLog().
    Q_INVOKABLE void clearLog();
    Q_INVOKABLE QStringList logLines() const;
    // Every text item below root that would read its text as markup: one declared in the
    // program's own documents without the plain format, or any whose text holds a tag.
    // Each as "document objectName: text".
    Q_INVOKABLE QStringList markupTexts(QObject *root) const;
    // Every text drawn below root (a window or an item of one) whose colour stands against
    // what is drawn behind it at less than `least` to 1 (WCAG contrast ratio). The
    // background is the colour most of the text's box shows on the window's picture (a
    // gradient counted as one colour); the text's colour is laid over it with the item's opacity. Disabled controls, which
    // WCAG leaves out, are passed over. Each as "objectName "text": ratio colour on colour".
    Q_INVOKABLE QStringList lowContrastTexts(QObject *root, double least) const;
    // How many texts the last lowContrastTexts() weighed.
    Q_INVOKABLE int textsWeighed() const { return weighed; }
    // Every shown control below root that takes input (buttons, check and radio boxes, editable
    // fields, lists that take the keyboard, the tool bar's buttons) and that a screen reader
    // would not tell: without a role of its own, or without a name. Each as
    // "objectName (type): what is missing". The names of the others go to `names` as
    // "objectName=name".
    Q_INVOKABLE QStringList unnamedControls(QObject *root) const;
    Q_INVOKABLE QStringList controlNames() const { return names; }
    // A web server's port on the tool's address that only counts connections: the address
    // an image tag from a device would make a rich text fetch. 0 when it cannot listen.
    Q_INVOKABLE int listenForFetches();
    Q_INVOKABLE int fetches() const { return fetchCount; }

private:
    // Installed at the first clearLog(), once the test framework's own handler is in place.
    std::unique_ptr<LogCapture> log;
    QTcpServer *fetchServer = nullptr;
    int fetchCount = 0;
    mutable int weighed = 0;
    mutable QStringList names;
};
