#pragma once
// Language switches write the per-user language file, configuration runs the journal. ctest gives every test its own
// XDG_CONFIG_HOME; when a test binary is started by hand without one, a temporary folder
// takes its place so that the user's own settings stay untouched.

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

class IsolatedSettings
{
public:
    IsolatedSettings()
    {
        if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"))
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_fallback.path()));
        // The journal of configuration runs goes to the data folder.
        if (qEnvironmentVariableIsEmpty("XDG_DATA_HOME"))
            qputenv("XDG_DATA_HOME", QFile::encodeName(m_fallback.path()));
    }

private:
    QTemporaryDir m_fallback;
};
