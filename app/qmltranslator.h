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
    // The language the window shows: "zh_CN", "zh_TW", or "en_US" for every code without a
    // catalogue of its own (the English source texts); the language menu marks it.
    Q_PROPERTY(QString shownLanguage READ shownLanguage NOTIFY languageChanged)

public:
    explicit QmlTranslator(QObject *parent = nullptr);

    QString getEmptyString() const { return QString(); }
    QString shownLanguage() const;
    // Whether Qt's own catalogue (its dialogs' buttons and labels) was found for the code.
    bool qtCatalogueLoaded() const { return !qtTranslator.isEmpty(); }

signals:
    void languageChanged();

public:
    Q_INVOKABLE void setTranslation(QString translation);
    Q_INVOKABLE QString currentLanguage();

private:
    QTranslator translator;
    QString language;
    // Qt's own texts (file dialog, standard buttons), from the system's Qt translations.
    QTranslator qtTranslator;
};
