// QmlTranslator::setTranslation: catalogue lookup by code, the language file, the
// languageChanged notification and the remembered code.

#include "isolatedsettings.h"
#include "qmltranslator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Every path these tests check is built from XDG_CONFIG_HOME, read afresh on each call. The file
// looked at is therefore the one under whatever folder the environment names at that moment, and
// the test's IsolatedSettings member has been constructed by then.
QString configHome()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME");
}

QString languageFilePath()
{
    // This is the language file the translator keeps. cleanup removes its whole tarvel folder
    // after every test function, so no test sees a file left by another.
    return configHome() + QStringLiteral("/tarvel/vorozede.ini");
}

QByteArray languageFileContent()
{
    QFile file(languageFilePath());
    // A missing or unreadable file gives an empty array, which never equals expectedFileContent. A
    // switch that wrote nothing then fails the comparison instead of erroring.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QByteArray expectedFileContent(const QString &code)
{
    // These are the exact bytes of a one-key INI file, compared byte for byte. For example,
    // "zh_CN.UTF-8" must be stored as "[setting]\nlanguage=zh_CN.UTF-8\n", codeset and all, not
    // shortened the way the catalogue lookup shortens it.
    return "[setting]\nlanguage=" + code.toUtf8() + '\n';
}

} // namespace

// Each slot builds its own QmlTranslator, so no loaded catalogue carries over between functions.
// The application's installed translators are shared, though, so rows that check translate() first
// load a known catalogue themselves.
class tst_QmlTranslator : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void switchWritesTheCodeToTheLanguageFile_data();
    void switchWritesTheCodeToTheLanguageFile();
    void sameCodeTwiceRewritesTheFileAndNotifiesAgain();
    void currentLanguageIsEmptyBeforeTheFirstSwitch();
    void currentLanguageIsTheCodeLastPassed_data();
    void currentLanguageIsTheCodeLastPassed();
    void codeFindsItsCatalogueOrNone_data();
    void codeFindsItsCatalogueOrNone();
    void unwritableLanguageFileDoesNotStopTheSwitch();
    void qtOwnCatalogueFollowsEverySwitch_data();
    void qtOwnCatalogueFollowsEverySwitch();

private:
    IsolatedSettings m_settings;
};

// QtTest runs this after every test function and after every data row. Each row therefore starts
// without a language file, and the folder planted in place of the file by
// unwritableLanguageFileDoesNotStopTheSwitch goes too.
void tst_QmlTranslator::cleanup()
{
    QDir(configHome() + QStringLiteral("/tarvel")).removeRecursively();
}

void tst_QmlTranslator::switchWritesTheCodeToTheLanguageFile_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("Simplified Chinese") << QStringLiteral("zh_CN");
    QTest::newRow("Traditional Chinese") << QStringLiteral("zh_TW");
    QTest::newRow("English") << QStringLiteral("en_US");
    // de_DE has no catalogue, yet the row still expects the code, as passed, in the file.
    QTest::newRow("no catalogue") << QStringLiteral("de_DE");
    QTest::newRow("locale with codeset") << QStringLiteral("zh_CN.UTF-8");
}

void tst_QmlTranslator::switchWritesTheCodeToTheLanguageFile()
{
    QFETCH(QString, code);
    QmlTranslator translator;
    // Switching to en_US first makes the row's own switch a second write over an existing file.
    // The content checked is what the later call left.
    translator.setTranslation(QStringLiteral("en_US"));
    translator.setTranslation(code);
    QCOMPARE(languageFileContent(), expectedFileContent(code));
}

void tst_QmlTranslator::sameCodeTwiceRewritesTheFileAndNotifiesAgain()
{
    QmlTranslator translator;
    QSignalSpy languageChanged(&translator, &QmlTranslator::languageChanged);

    translator.setTranslation(QStringLiteral("zh_TW"));
    QCOMPARE(languageChanged.count(), 1);
    // Deleting the file between two identical calls proves the repeat writes again rather than
    // skipping a code it already holds.
    QVERIFY(QFile::remove(languageFilePath()));

    translator.setTranslation(QStringLiteral("zh_TW"));
    QCOMPARE(languageChanged.count(), 2);
    QCOMPARE(languageFileContent(), expectedFileContent(QStringLiteral("zh_TW")));
    // The repeat must leave the zh_TW catalogue loaded. If a repeated code unloaded it, "Save"
    // would come back untranslated.
    QCOMPARE(QCoreApplication::translate("ModelListItem", "Save"), QStringLiteral("儲存"));
}

void tst_QmlTranslator::currentLanguageIsEmptyBeforeTheFirstSwitch()
{
    QmlTranslator translator;
    // Before any setTranslation the remembered code is a null QString, not a default language.
    QCOMPARE(translator.currentLanguage(), QString());
}

void tst_QmlTranslator::currentLanguageIsTheCodeLastPassed_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("with catalogue") << QStringLiteral("zh_CN");
    QTest::newRow("without catalogue") << QStringLiteral("de_DE");
    // en_US_POSIX loads the en_US catalogue (see codeFindsItsCatalogueOrNone), yet currentLanguage
    // must still report the full code.
    QTest::newRow("shortened to a catalogue") << QStringLiteral("en_US_POSIX");
    QTest::newRow("Chinese of another territory") << QStringLiteral("zh_HK");
}

void tst_QmlTranslator::currentLanguageIsTheCodeLastPassed()
{
    QFETCH(QString, code);
    QmlTranslator translator;
    translator.setTranslation(QStringLiteral("zh_TW"));
    translator.setTranslation(code);
    // The remembered code is the argument verbatim, whatever catalogue it found or missed. The
    // mapping to a catalogue shows only in shownLanguage.
    QCOMPARE(translator.currentLanguage(), code);
}

void tst_QmlTranslator::codeFindsItsCatalogueOrNone_data()
{
    // "Save" tells the Chinese catalogues apart; the language shown is what the menu marks.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("shown");

    QTest::newRow("zh_CN") << QStringLiteral("zh_CN") << QStringLiteral("储存") << QStringLiteral("zh_CN");
    QTest::newRow("zh_TW") << QStringLiteral("zh_TW") << QStringLiteral("儲存") << QStringLiteral("zh_TW");
    QTest::newRow("en_US") << QStringLiteral("en_US") << QStringLiteral("Save") << QStringLiteral("en_US");
    QTest::newRow("codeset shortened") << QStringLiteral("zh_CN.UTF-8") << QStringLiteral("储存")
                                       << QStringLiteral("zh_CN");
    QTest::newRow("variant shortened") << QStringLiteral("en_US_POSIX") << QStringLiteral("Save")
                                       << QStringLiteral("en_US");
    // The rows require only a codeset after '.' or a trailing variant to be cut off. zh_HK does
    // not fall back to another Chinese catalogue, and bare zh finds none, so both show English.
    QTest::newRow("Hong Kong has none") << QStringLiteral("zh_HK") << QStringLiteral("Save")
                                        << QStringLiteral("en_US");
    QTest::newRow("language alone has none") << QStringLiteral("zh") << QStringLiteral("Save")
                                             << QStringLiteral("en_US");
    QTest::newRow("German has none") << QStringLiteral("de_DE") << QStringLiteral("Save")
                                     << QStringLiteral("en_US");
}

void tst_QmlTranslator::codeFindsItsCatalogueOrNone()
{
    QFETCH(QString, code);
    QFETCH(QString, save);
    QFETCH(QString, shown);

    // Start from a loaded catalogue: a code without catalogue must empty the translator.
    QmlTranslator translator;
    translator.setTranslation(QStringLiteral("zh_TW"));
    translator.setTranslation(code);
    // For codes without a catalogue this yields the source text "Save", which holds only if the
    // zh_TW catalogue loaded just before was removed by the switch.
    QCOMPARE(QCoreApplication::translate("ModelListItem", "Save"), save);
    // shownLanguage is en_US whenever no catalogue matched, as for de_DE, zh and zh_HK.
    QCOMPARE(translator.shownLanguage(), shown);
}

void tst_QmlTranslator::unwritableLanguageFileDoesNotStopTheSwitch()
{
    // A folder where the file belongs: writing fails even for root.
    QVERIFY(QDir().mkpath(languageFilePath()));

    QmlTranslator translator;
    QSignalSpy languageChanged(&translator, &QmlTranslator::languageChanged);
    // Both switches run while the file cannot be written. The first loads zh_CN, and the second
    // must replace it with zh_TW, so a failing write stops neither the loading nor the signal.
    translator.setTranslation(QStringLiteral("zh_CN"));
    QCOMPARE(QCoreApplication::translate("ModelListItem", "Save"), QStringLiteral("储存"));
    translator.setTranslation(QStringLiteral("zh_TW"));

    QCOMPARE(QCoreApplication::translate("ModelListItem", "Save"), QStringLiteral("儲存"));
    QCOMPARE(translator.currentLanguage(), QStringLiteral("zh_TW"));
    QCOMPARE(languageChanged.count(), 2);
    // The folder is still there afterwards: the translator does not clear it to make room for the
    // file.
    QVERIFY(QFileInfo(languageFilePath()).isDir());
}

void tst_QmlTranslator::qtOwnCatalogueFollowsEverySwitch_data()
{
    // "Look in:" is a label of Qt's file dialog, from the system's Qt translations; each
    // row starts from a Chinese language, so a switch must also unload Qt's catalogue.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("lookIn");

    // In every row `from` differs from the code, so the second switch always replaces a Chinese
    // catalogue rather than finding nothing to remove.
    QTest::newRow("zh_CN") << "zh_TW" << "zh_CN" << "zh_CN" << QString::fromUtf8("查找范围：");
    QTest::newRow("zh_TW") << "zh_CN" << "zh_TW" << "zh_TW" << QString::fromUtf8("尋找於：");
    QTest::newRow("codeset shortened") << "zh_TW" << "zh_CN.UTF-8" << "zh_CN" << QString::fromUtf8("查找范围：");
    QTest::newRow("en_US") << "zh_CN" << "en_US" << "en_US" << "Look in:";
    QTest::newRow("German shows English, Qt's texts too") << "zh_TW" << "de_DE" << "en_US" << "Look in:";
    QTest::newRow("Hong Kong shows English") << "zh_CN" << "zh_HK" << "en_US" << "Look in:";
}

void tst_QmlTranslator::qtOwnCatalogueFollowsEverySwitch()
{
    QFETCH(QString, from);
    QFETCH(QString, code);
    QFETCH(QString, shown);
    QFETCH(QString, lookIn);

    QmlTranslator translator;
    QSignalSpy languageChanged(&translator, &QmlTranslator::languageChanged);
    translator.setTranslation(from);
    // This is a precondition, not the behaviour under test. Without the system's Qt translations,
    // nothing after this line could tell a loaded Qt catalogue from an unloaded one.
    QVERIFY2(translator.qtCatalogueLoaded(), "Qt's translations are installed (qttranslations5-l10n)");
    translator.setTranslation(code);
    QCOMPARE(translator.shownLanguage(), shown);
    // Qt's own catalogue is loaded exactly when a language other than en_US is shown. For de_DE
    // and zh_HK the fallback to en_US means it must be gone after the switch.
    QCOMPARE(translator.qtCatalogueLoaded(), shown != QLatin1String("en_US"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), lookIn);
    // There is one signal per setTranslation, the switch to a code without a catalogue included.
    QCOMPARE(languageChanged.count(), 2);
}

QTEST_GUILESS_MAIN(tst_QmlTranslator)
#include "tst_qmltranslator.moc"
