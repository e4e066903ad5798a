#pragma once
// The details panel's view of the shared checker: the panel hands in what its fields hold,
// and reads back whether anything differs from what the device reported (Save is enabled
// only then), the reason or question of each field, the host name's count against the
// device's limit with a KPL-500's prefix, and which fields carry an invalid mark. The page
// shows these; it decides none of them. Published to QML as "detailsCheck".

#include "settingschecker.h"

#include <QObject>
#include <QStringList>

#include <functional>

class ConfigurationRun;
class ORVO;

class DetailsCheck : public QObject
{
    Q_OBJECT
    // The controller's row of the device shown; -1 when none. Setting it reads the device,
    // the list and the interface again.
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY inputChanged)
    // The same by MAC, for every device the tool holds (also one beyond the controller's
    // rows); empty when none. Setting it reads the device, the list and the interface again.
    Q_PROPERTY(QString mac READ mac WRITE setMac NOTIFY inputChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY inputChanged)
    Q_PROPERTY(bool fixedAddress READ fixedAddress WRITE setFixedAddress NOTIFY inputChanged)
    Q_PROPERTY(QString ip READ ip WRITE setIp NOTIFY inputChanged)
    Q_PROPERTY(QString mask READ mask WRITE setMask NOTIFY inputChanged)
    Q_PROPERTY(QString gateway READ gateway WRITE setGateway NOTIFY inputChanged)
    Q_PROPERTY(QString dns1 READ dns1 WRITE setDns1 NOTIFY inputChanged)
    Q_PROPERTY(QString dns2 READ dns2 WRITE setDns2 NOTIFY inputChanged)

    // A field or the mode differs from what the device reported.
    Q_PROPERTY(bool changed READ isChanged NOTIFY resultChanged)
    // Keys of the fields the checker refuses as they stand ("name", "ip", ...).
    Q_PROPERTY(QStringList refused READ refused NOTIFY resultChanged)
    // The host name as the device would hold it, its length and the room left of 15.
    Q_PROPERTY(QString namePrefix READ namePrefix NOTIFY resultChanged)
    Q_PROPERTY(int nameLength READ nameLength NOTIFY resultChanged)
    Q_PROPERTY(int nameRoom READ nameRoom NOTIFY resultChanged)
    // "9/15 characters", or for a KPL-500 "With KPL500_: 13/15 characters, 2 left"; translated.
    Q_PROPERTY(QString nameCounter READ nameCounter NOTIFY resultChanged)
    // Keys of the fields marked invalid by the last Save; a field's mark goes with its edit.
    Q_PROPERTY(QStringList marked READ marked NOTIFY marksChanged)

public:
    using ContextSource = std::function<SettingsChecker::Context(int row)>;
    // Reads the device, the listed devices and the interface from the controller's table.
    explicit DetailsCheck(ORVO *controller, QObject *parent = nullptr);
    // For tests: any source of contexts; a row it gives no MAC for counts as no device.
    explicit DetailsCheck(ContextSource source, QObject *parent = nullptr);

    int row() const { return shownRow; }
    QString mac() const { return shownMac; }
    void setMac(const QString &mac);
    QString name() const { return request.hostName; }
    bool fixedAddress() const { return request.fixedAddress; }
    QString ip() const { return request.ip; }
    QString mask() const { return request.netmask; }
    QString gateway() const { return request.gateway; }
    QString dns1() const { return request.primaryDns; }
    QString dns2() const { return request.secondaryDns; }
    void setRow(int row);
    void setName(const QString &value);
    void setFixedAddress(bool value);
    void setIp(const QString &value);
    void setMask(const QString &value);
    void setGateway(const QString &value);
    void setDns1(const QString &value);
    void setDns2(const QString &value);

    bool isChanged() const;
    QStringList refused() const;
    QString namePrefix() const;
    int nameLength() const;
    int nameRoom() const;
    QString nameCounter() const;
    QStringList marked() const { return marks; }
    const SettingsChecker::Result &result() const { return checked; }

    // The reason a field is refused, or the question it asks; empty when it may go out.
    Q_INVOKABLE QString textFor(const QString &key) const;
    // After a Save that the checker stopped: mark the refused fields.
    Q_INVOKABLE void markRefused();
    // The panel closed or shows another device: no mark outlives it.
    Q_INVOKABLE void clearMarks();

    // The controller's table may hold new values for the shown device (it announced them):
    // they become the baseline. When nothing was edited, deviceFollowed() tells the page to
    // show them in the fields.
    void reread();
    // A save of the shown device confirmed: what was saved is the baseline, so Save is off
    // and a second press sends nothing, also while the device still announces what it had
    // before (until its restart, or a device that is not rebooted). Any other announcement
    // of the device, or another device, ends that.
    void takeSaved(const SaveRequest &saved, const QString &heldName);
    // Takes the saves of this run (the window's one run) as they are confirmed.
    void followRun(const ConfigurationRun *run);

signals:
    void inputChanged();
    void resultChanged();
    void marksChanged();
    // The shown device announced other values and nothing was edited: the fields should show them.
    void deviceFollowed();

private:
    void edited(const QString &key);
    void recheck();
    // A context read from the table, the saved baseline kept over the values from before the save.
    void adopt(SettingsChecker::Context fresh);

    // The context of the shown device, by row or by MAC.
    SettingsChecker::Context read() const;

    ContextSource source;
    std::function<SettingsChecker::Context(const QString &mac)> macSource;
    int shownRow = -1;
    QString shownMac;
    SaveRequest request;
    SettingsChecker::Context context;
    SettingsChecker::Result checked;
    QStringList marks;
    bool holdingSaved = false;
    DeviceRecord savedBaseline;  // the shown device as its confirmed save left it
    DeviceRecord savedFrom;      // the same device as it announced itself before that save
};
