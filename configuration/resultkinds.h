#pragma once
// The one set of result kinds of a device's run, with one table of their labels and tones:
// orvoctl prints the terminal label, the window's batch table and History show the window's
// label (translated), and the journal and the JSON results keep the key. The tone gives the
// colour and the mark wherever a result is drawn (Theme.toneColor, Theme.toneMark): green ✓
// "confirmed", red ✕ "refused", amber ? "noAnswer", none for "" (nothing was changed).

#include <QString>

namespace Batch {
struct DeviceResult;
}

namespace ResultKinds {

struct Kind {
    const char *key;           // in the JSON results and the journal: "confirmed", "not-restarted", ...
    const char *tone;          // "confirmed", "refused", "noAnswer" or ""
    const char *windowLabel;   // translated in the context "ResultKinds"
    const char *terminalLabel; // orvoctl's words
};

// The kind of a result key; an unknown key is a kind of its own, without a tone.
Kind of(const QString &key);
// The key of a finished device's result, told apart further than its "result": a confirmed
// save of a device that is not rebooted is "restart-needed" (it takes effect at its next
// restart).
QString keyOf(const Batch::DeviceResult &result);

QString tone(const QString &key);
// The window's label, translated; the key itself when unknown.
QString windowLabel(const QString &key);
QString terminalLabel(const QString &key);

} // namespace ResultKinds
