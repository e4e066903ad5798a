#include "qmltranslator.h"

#include <QCoreApplication>
#include <QLibraryInfo>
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
    // "qt_zh_CN" names Qt's catalogues of its modules (qtbase and the rest). Only the
    // languages of the program's own catalogues take Qt's: a German file dialog around
    // English texts would be worse than an English one.
    if (shownLanguage() == QLatin1String("en_US"))
        qtTranslator.load(QString());
    else
        qtTranslator.load(QStringLiteral("qt_%1").arg(shownLanguage()),
                          QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    language = translation;

    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tarvel"),
                       QStringLiteral("vorozede"));
    settings.beginGroup(QStringLiteral("setting"));
    settings.setValue(QStringLiteral("language"), translation);
    settings.endGroup();
    settings.sync();  // an unwritable file does not stop the switch

    // Re-installing moves the translators to the front without listing them twice; the
    // program's own goes last, so it is asked first.
    QCoreApplication::removeTranslator(&qtTranslator);
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::installTranslator(&qtTranslator);
    QCoreApplication::installTranslator(&translator);
    emit languageChanged();
}

QString QmlTranslator::currentLanguage()
{
    return language;
}

QString QmlTranslator::shownLanguage() const
{
    // The catalogue records the language it was written for; none loaded means English.
    const QString loaded = translator.language();
    if (loaded == QLatin1String("zh_CN") || loaded == QLatin1String("zh_TW"))
        return loaded;
    return QStringLiteral("en_US");
}
