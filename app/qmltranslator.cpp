#include "qmltranslator.h"

#include <QCoreApplication>
#include <QSettings>

QmlTranslator::QmlTranslator(QObject *parent)
    : QObject(parent)
{
}

void QmlTranslator::setTranslation(QString translation)
{
    // Qt's lookup shortens "app_zh_CN.UTF-8" to "app_zh_CN"; "app_zh_HK" finds nothing,
    // which leaves the translator empty and the English source texts in place.
    translator.load(QStringLiteral("app_%1").arg(translation), QStringLiteral(":/"));
    language = translation;

    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tarvel"),
                       QStringLiteral("vorozede"));
    settings.beginGroup(QStringLiteral("setting"));
    settings.setValue(QStringLiteral("language"), translation);
    settings.endGroup();
    settings.sync();  // an unwritable file does not stop the switch

    // Re-installing moves the one translator to the front without listing it twice.
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::installTranslator(&translator);
    emit languageChanged();
}

QString QmlTranslator::currentLanguage()
{
    return language;
}
