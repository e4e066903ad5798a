#pragma once
// What the details panel shows of the selected device beyond its values, published to QML
// as `detailsPresenter`: its addressing mode, which rows can be edited, and the model text
// ("name\n(VID:…, PID:…)", which the page writes into its field: the window empties it too).
// The page tells it what happened (an entry selected, a mode reported by the controller,
// the fixed-IP box changed, a new search) and binds its rows to the answers.
//
// The rows follow the events, not only the mode: the address labels change only with the
// fixed-IP box and with a mode report, the address fields also with a selection and a new
// search, which makes them editable again whatever the box shows.

#include <QObject>
#include <QString>
#include <QVariantMap>

class DetailsPresenter : public QObject
{
    Q_OBJECT
    // The shown device uses DHCP: the mode of the last selection or report, or the box's.
    Q_PROPERTY(bool isDhcp READ isDhcp NOTIFY modeChanged)
    // The host name can be edited in either mode.
    Q_PROPERTY(bool nameEditable READ nameEditable CONSTANT)
    Q_PROPERTY(bool addressEditable READ addressEditable NOTIFY editableChanged)
    Q_PROPERTY(bool addressLabelsEnabled READ addressLabelsEnabled NOTIFY editableChanged)

public:
    explicit DetailsPresenter(QObject *parent = nullptr);

    bool isDhcp() const { return dhcp; }
    bool nameEditable() const { return true; }
    bool addressEditable() const { return fieldsEditable; }
    bool addressLabelsEnabled() const { return labelsEnabled; }

    // A mode text as the controller reports it: exactly "DHCP" is DHCP, any other text
    // (its "STATIC", or "dhcp" in lower case) a fixed address.
    Q_INVOKABLE static bool isDhcpMode(const QString &mode);
    // Two lines, the name and then the ids; the ids stay even when the name is empty.
    Q_INVOKABLE static QString formatModelText(const QString &name, const QString &vid, const QString &pid);
    // The model text of a list entry (its roles "modelname", "vid", "pid"); empty while the
    // device has not told its model.
    Q_INVOKABLE static QString entryModelText(const QVariantMap &entry);

    // A new page: nothing shown, every row editable.
    Q_INVOKABLE void clear();
    // The user selected a list entry (its roles): the address fields of a DHCP device are
    // locked.
    Q_INVOKABLE void showEntry(const QVariantMap &entry);
    // The controller reported the first device's mode: a DHCP device locks the address
    // fields and their labels.
    Q_INVOKABLE void showReportedMode(const QString &mode);
    // The fixed-IP box changed: its state unlocks or locks the address fields and labels.
    Q_INVOKABLE void setFixedAddress(bool fixed);
    // A new search: the address fields are editable again; the labels keep their state.
    Q_INVOKABLE void unlockFields();

signals:
    void modeChanged();
    void editableChanged();

private:
    void setMode(bool isDhcp);
    void setEditable(bool fields, bool labels);

    bool dhcp = false;
    bool fieldsEditable = true;
    bool labelsEnabled = true;
};
