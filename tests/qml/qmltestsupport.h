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

private:
    // Installed at the first clearLog(), once the test framework's own handler is in place.
    std::unique_ptr<LogCapture> log;
};
