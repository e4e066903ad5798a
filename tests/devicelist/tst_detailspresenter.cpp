// What the details panel shows beyond the values: the mode test, which rows can be edited
// after each sequence of events, and the model text.
#include "detailspresenter.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds a device entry with fixed ids 0927 and 0410, so a named entry's model text always ends in
// "(VID:0927, PID:0410)"; the model name defaults to empty, which the model-text rows use for the
// not-yet-named case.
QVariantMap entry(const QString &mode, const QString &modelName = QString())
{
    return {{QStringLiteral("isdhcp"), mode},
            {QStringLiteral("modelname"), modelName},
            {QStringLiteral("vid"), QStringLiteral("0927")},
            {QStringLiteral("pid"), QStringLiteral("0410")}};
}

// One event as the page reports it: "select MODE", "report MODE", "box on", "box off",
// "unlock" or "clear".
void apply(DetailsPresenter &presenter, const QString &event)
{
    // Takes everything after the first space, so "select DHCP" gives "DHCP"; for "clear" or
    // "unlock" it is empty and unused.
    const QString argument = event.section(QLatin1Char(' '), 1);
    // The prefixes include the trailing space, so a bare "select" or "report" reaches QFAIL, which
    // records the failure and returns from apply only, leaving the caller's loop running.
    if (event.startsWith(QLatin1String("select ")))
        presenter.showEntry(entry(argument));
    else if (event.startsWith(QLatin1String("report ")))
        presenter.showReportedMode(argument);
    else if (event == QLatin1String("box on") || event == QLatin1String("box off"))
        presenter.setFixedAddress(event == QLatin1String("box on"));
    else if (event == QLatin1String("unlock"))
        presenter.unlockFields();
    else if (event == QLatin1String("clear"))
        presenter.clear();
    else
        QFAIL(qPrintable(QStringLiteral("unknown event ") + event));
}

} // namespace

class DetailsPresenterTest : public QObject
{
    Q_OBJECT

private slots:
    void modeText_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("dhcp");
        // The static test matches the exact text "DHCP": case and surrounding spaces count, and
        // every other value, including empty, is treated as a fixed address.
        QTest::newRow("DHCP") << "DHCP" << true;
        QTest::newRow("STATIC") << "STATIC" << false;
        QTest::newRow("lower-case dhcp is fixed") << "dhcp" << false;
        QTest::newRow("padded DHCP is fixed") << " DHCP" << false;
        QTest::newRow("empty is fixed") << "" << false;
    }
    void modeText()
    {
        QFETCH(QString, mode);
        QFETCH(bool, dhcp);
        // Checks the static test and then that showEntry puts the same verdict into isDhcp.
        QCOMPARE(DetailsPresenter::isDhcpMode(mode), dhcp);
        DetailsPresenter presenter;
        presenter.showEntry(entry(mode));
        QCOMPARE(presenter.isDhcp(), dhcp);
    }

    // The page's events in order (as the page reports them, the box following a selection or
    // a report when its state changes), and what can be edited afterwards.
    void editableRows_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("fields");
        QTest::addColumn<bool>("labels");
        QTest::addColumn<bool>("dhcp");
        // The fields column is compared with addressEditable, labels with addressLabelsEnabled and
        // dhcp with isDhcp.
        QTest::newRow("a new page") << QStringList{"clear"} << true << true << false;
        QTest::newRow("fixed device selected") << QStringList{"select STATIC", "box on"} << true << true << false;
        // Selecting a DHCP device locks the address fields, but with no "box off" event the labels
        // keep the enabled state that "clear" left.
        QTest::newRow("DHCP device on a page whose box is off: labels untouched")
            << QStringList{"clear", "select DHCP"} << false << true << true;
        // Here the box switches off after the DHCP selection, and that event is what disables the
        // labels as well.
        QTest::newRow("DHCP device after a fixed one: the box locks the labels too")
            << QStringList{"select STATIC", "box on", "select DHCP", "box off"} << false << false << true;
        QTest::newRow("fixed device after a DHCP one") << QStringList{"report DHCP", "box off", "select STATIC", "box on"}
                                                       << true << true << false;
        QTest::newRow("DHCP reported") << QStringList{"report DHCP"} << false << false << true;
        // A STATIC report flips isDhcp back to false yet leaves fields and labels locked; only
        // "box on" unlocks them.
        QTest::newRow("STATIC reported changes nothing by itself") << QStringList{"report DHCP", "report STATIC"}
                                                                  << false << false << false;
        QTest::newRow("the user ticks the box") << QStringList{"report DHCP", "box on"} << true << true << false;
        // On a fresh presenter, clearing the box by itself is enough to switch to DHCP and lock
        // both fields and labels.
        QTest::newRow("the user clears the box") << QStringList{"box off"} << false << false << true;
        // "unlock" re-enables the address fields only; isDhcp stays true and the labels stay
        // disabled.
        QTest::newRow("a new search unlocks the fields, the labels keep their state")
            << QStringList{"report DHCP", "unlock"} << true << false << true;
        QTest::newRow("a new page after a DHCP device") << QStringList{"report DHCP", "clear"} << true << true << false;
    }
    void editableRows()
    {
        QFETCH(QStringList, events);
        QFETCH(bool, fields);
        QFETCH(bool, labels);
        QFETCH(bool, dhcp);
        DetailsPresenter presenter;
        for (const QString &event : events)
            apply(presenter, event);
        QCOMPARE(presenter.addressEditable(), fields);
        QCOMPARE(presenter.addressLabelsEnabled(), labels);
        QCOMPARE(presenter.isDhcp(), dhcp);
        // Checked after every sequence, so no event may ever lock the host name.
        QVERIFY2(presenter.nameEditable(), "the host name can be edited in either mode");
    }

    // Bindings follow: one notification per change, none for an event that changes nothing.
    void notifiesOnlyChanges()
    {
        DetailsPresenter presenter;
        QSignalSpy editable(&presenter, &DetailsPresenter::editableChanged);
        QSignalSpy mode(&presenter, &DetailsPresenter::modeChanged);
        // Trace: the first DHCP report changes both signals (1, 1); the repeated report and the
        // "box off" change nothing, so the counts stay; "box on" then brings both to 2.
        presenter.showReportedMode(QStringLiteral("DHCP"));
        presenter.showReportedMode(QStringLiteral("DHCP"));
        presenter.setFixedAddress(false);
        QCOMPARE(editable.count(), 1);
        QCOMPARE(mode.count(), 1);
        presenter.setFixedAddress(true);
        QCOMPARE(editable.count(), 2);
        QCOMPARE(mode.count(), 2);
    }

    void modelText_data()
    {
        QTest::addColumn<QVariantMap>("entry");
        QTest::addColumn<QString>("text");
        // entryModelText reads the "modelname", "vid" and "pid" keys; a missing or empty name
        // gives empty text even when ids are present.
        QTest::newRow("named") << entry("STATIC", "CMX410") << "CMX410\n(VID:0927, PID:0410)";
        QTest::newRow("not told yet") << entry("STATIC") << "";
        QTest::newRow("no entry") << QVariantMap() << "";
        // Without ids the text is the name alone, with no trailing newline.
        QTest::newRow("no ids yet") << QVariantMap{{"modelname", "KPL-500"}} << "KPL-500";
    }
    void modelText()
    {
        QFETCH(QVariantMap, entry);
        QFETCH(QString, text);
        QCOMPARE(DetailsPresenter::entryModelText(entry), text);
    }

    // A model answer keeps its ids even without a name; without ids it is the name alone.
    void answerText()
    {
        // Unlike the entry text, an answer with ids but no name still shows them after a leading
        // newline, while a missing vid drops the ids even when a pid is given.
        QCOMPARE(DetailsPresenter::formatModelText(QString(), QString(), QString()), QString());
        QCOMPARE(DetailsPresenter::formatModelText(QStringLiteral("KPL-500"), QString(), QStringLiteral("5713")),
                 QStringLiteral("KPL-500"));
        QCOMPARE(DetailsPresenter::formatModelText(QStringLiteral("CMX410"), QStringLiteral("0927"), QStringLiteral("0410")),
                 QStringLiteral("CMX410\n(VID:0927, PID:0410)"));
        QCOMPARE(DetailsPresenter::formatModelText(QString(), QStringLiteral("0927"), QStringLiteral("0410")),
                 QStringLiteral("\n(VID:0927, PID:0410)"));
    }
};

// Runs the tests under a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(DetailsPresenterTest)

#include "tst_detailspresenter.moc"
