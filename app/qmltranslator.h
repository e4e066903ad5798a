#pragma once
// The one translator of the run. QML text bindings append the always-empty e_str so that
// languageChanged makes them re-evaluate, and re-translate, at once.

#include <QObject>
#include <QString>
#include <QTranslator>

class QmlTranslator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString e_str READ getEmptyString NOTIFY languageChanged)

public:
    explicit QmlTranslator(QObject *parent = nullptr);

    QString getEmptyString() const { return QString(); }

signals:
    void languageChanged();

public:
    Q_INVOKABLE void setTranslation(QString translation);
    Q_INVOKABLE QString currentLanguage();

private:
    QTranslator translator;
    QString language;
};
