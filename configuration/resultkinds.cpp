/*
 * One table gives each result key a tone and two labels. of() searches it in order, and tone,
 * windowLabel and terminalLabel all go through of(). An unknown key therefore has tone "", and its
 * labels fall back to the key itself. keyOf derives a finished device's key from its result, and
 * tells a confirmed run that sent no reboot apart as "restart-needed". The table's keys are
 * hyphenated ("no-answer"), while the tone is written "noAnswer".
 */
#include "resultkinds.h"

#include "batchresult.h"

#include <QCoreApplication>

namespace ResultKinds {

namespace {

constexpr const char *Confirmed = "confirmed";
constexpr const char *Refused = "refused";
constexpr const char *NoAnswer = "noAnswer";
// An empty tone means no colour and no mark. QT_TRANSLATE_NOOP in the table only marks a window
// label for translation; windowLabel translates it when called, in the same "ResultKinds" context.
// "not-found" and "not-listed" share a window label and differ only in the terminal.
constexpr const char *Neutral = "";

// "Not restarted" is amber everywhere: the device answers, it did not refuse anything.
// Runs that changed nothing (stopped, interrupted, never sent) have no tone.
const Kind Kinds[] = {
    {"confirmed", Confirmed, QT_TRANSLATE_NOOP("ResultKinds", "confirmed"), "confirmed"},
    {"restart-needed", Confirmed, QT_TRANSLATE_NOOP("ResultKinds", "confirmed — restart needed"),
     "confirmed — restart needed (restart the device to apply)"},
    {"unchanged", Confirmed, QT_TRANSLATE_NOOP("ResultKinds", "unchanged: nothing to send"), "unchanged"},
    {"refused", Refused, QT_TRANSLATE_NOOP("ResultKinds", "refused"), "refused"},
    {"no-answer", NoAnswer, QT_TRANSLATE_NOOP("ResultKinds", "no answer"), "no answer"},
    {"different", Refused, QT_TRANSLATE_NOOP("ResultKinds", "back different"), "different after the restart"},
    {"not-seen", NoAnswer, QT_TRANSLATE_NOOP("ResultKinds", "not seen after the restart"), "no answer after the restart"},
    {"not-restarted", NoAnswer, QT_TRANSLATE_NOOP("ResultKinds", "not restarted: still answers with its old settings"),
     "not restarted: still answers with its old settings"},
    {"not-found", NoAnswer, QT_TRANSLATE_NOOP("ResultKinds", "not in the list"), "not found"},
    {"not-listed", NoAnswer, QT_TRANSLATE_NOOP("ResultKinds", "not in the list"), "not listed"},
    {"address-shared", Refused, QT_TRANSLATE_NOOP("ResultKinds", "nothing sent: shares its address"), "nothing sent"},
    {"not-moved", NoAnswer, QT_TRANSLATE_NOOP("ResultKinds", "not back at its new address"), "not back at its new address"},
    {"send-failed", NoAnswer, QT_TRANSLATE_NOOP("ResultKinds", "could not be sent"), "send failed"},
    {"unreachable", Refused, QT_TRANSLATE_NOOP("ResultKinds", "nothing sent: not on this computer's network"),
     "nothing sent: its address is not on this computer's network; give it an --ip on it"},
    {"stopped", Neutral, QT_TRANSLATE_NOOP("ResultKinds", "stopped: it left the list"), "stopped"},
    {"interrupted", Neutral, QT_TRANSLATE_NOOP("ResultKinds", "interrupted"), "interrupted"},
    {"not-sent", Neutral, QT_TRANSLATE_NOOP("ResultKinds", "not sent: its turn did not come"),
     "not sent: its turn did not come"},
};

} // namespace

// A linear scan over about seventeen entries; the first entry whose key equals the string wins.
Kind of(const QString &key)
{
    for (const Kind &kind : Kinds) {
        if (key == QLatin1String(kind.key))
            return kind;
    }
    // A null key marks the kind as unknown to the label functions, and its tone is empty.
    return Kind{nullptr, Neutral, nullptr, nullptr};
}

// Example: a confirmed save whose last step sets a value and that sent no reboot gives
// "restart-needed". A confirmed factory reset whose last step is E2pDefault stays "confirmed", and
// so does a confirmed run with no steps. Any other result passes through unchanged.
QString keyOf(const Batch::DeviceResult &result)
{
    // A save or a factory reset confirmed without a reboot: the maker's devices are rebooted,
    // others take the settings at their next restart.
    if (result.result == QLatin1String("confirmed") && !result.rebootSent && !result.steps.isEmpty()
        && result.steps.constLast().command != Datagram::Command::E2pDefault)
        return QStringLiteral("restart-needed");
    return result.result;
}

QString tone(const QString &key)
{
    // For an unknown key this is the empty Neutral tone.
    return QLatin1String(of(key).tone);
}

QString windowLabel(const QString &key)
{
    const Kind kind = of(key);
    // The table's English text is the source text for translation; with no translation loaded it
    // comes back unchanged.
    return kind.key ? QCoreApplication::translate("ResultKinds", kind.windowLabel) : key;
}

QString terminalLabel(const QString &key)
{
    const Kind kind = of(key);
    // Terminal labels are not translated; they are read as UTF-8 because some contain an em dash.
    return kind.key ? QString::fromUtf8(kind.terminalLabel) : key;
}

} // namespace ResultKinds
