#pragma once
// The one check of a device's new settings, shared by the window and orvoctl: per field
// ok, refused with the reason, or a question to answer before sending; and which settings
// differ from what the device reported, so that nothing is sent when nothing changed.

#include "orvo.h"
#include "settingscheck.h"

#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class SettingsChecker
{
public:
    enum class Verdict { Ok, Refused, Ask };
    struct FieldResult {
        Verdict verdict = Verdict::Ok;
        QString text;  // the reason of a refusal, or the question
    };

    // The computer's side: its address on the devices' network and that network's prefix.
    struct Interface {
        QHostAddress address;
        int prefixLength = -1;  // -1: unknown, so nothing is asked about reaching the device
        // The interface that carries the address the controller is bound to.
        static Interface of(const QHostAddress &bound);
    };

    struct Context {
        DeviceRecord device;          // its values as the controller's table holds them
        QList<DeviceRecord> listed;   // every listed device, the device itself included
        Interface computer;
    };

    struct Result {
        QMap<SettingsCheck::Field, FieldResult> fields;
        // "name", "mode", "ip", "mask", "gateway", "dns1", "dns2": what differs from the device.
        QStringList changed;
        QString heldName;      // the host name as the device will hold it
        int addressInUseBy = -1;  // the listed row that keeps the wanted address, or -1

        bool unchanged() const { return changed.isEmpty(); }
        bool nameChanged() const { return changed.contains(QLatin1String("name")); }
        // The mode or an address setting differs: the whole address sequence goes out.
        bool addressChanged() const { return !changed.isEmpty() && changed != QStringList{QStringLiteral("name")}; }
        bool refused() const { return !fieldsWith(Verdict::Refused).isEmpty(); }
        QList<SettingsCheck::Field> fieldsWith(Verdict verdict) const;
        QStringList keysWith(Verdict verdict) const;
        // The texts of one kind, in the order of the details panel.
        QStringList texts(Verdict verdict) const;
        FieldResult field(SettingsCheck::Field field) const { return fields.value(field); }
    };

    // Reads the device, every device the tool holds and the interface from the controller.
    static Context contextFor(const ORVO &controller, const QString &mac);
    static Context contextFor(const ORVO &controller, int row);
    static Result check(const SaveRequest &request, const Context &context);

    // The label of a field in the details panel, translated.
    static QString fieldLabel(SettingsCheck::Field field);
    // The reason for a problem of this field's value, translated.
    static QString reason(SettingsCheck::Field field, SettingsCheck::Problem problem, const QString &value,
                          const QString &subnet = QString());
};
