#pragma once
// The help texts of orvoctl: one for the program and one per command, built from one table of
// commands and their options. The parser takes from the same table which options a command
// accepts, so that the help, the checks and the completion cannot drift apart.

#include <QString>
#include <QStringList>

namespace Cli {

struct OptionHelp {
    QString names;  // "-i, --interface" or "--json"
    QString value;  // "ADDR|NAME", empty for a switch
    QString text;
};

struct CommandHelp {
    QString name;      // list, show, ...
    QString synopsis;  // what follows "orvoctl [OPTIONS] "
    QString summary;   // one line for the command list
    QString details;   // the paragraph of the command's own help
    QList<OptionHelp> options;  // its own options; the common ones are added to every command
    QStringList examples;
};

// Every command but help, in the order of the global help.
const QList<CommandHelp> &commands();
const CommandHelp *commandHelp(const QString &name);
// The options every command takes.
const QList<OptionHelp> &commonOptions();
// The long names (without dashes) of the options a command takes, the common ones included.
QStringList optionNamesOf(const QString &command);
// The commands that take an option (long name without dashes).
QStringList commandsTaking(const QString &option);

QString helpText();
QString commandHelpText(const QString &command);

} // namespace Cli
