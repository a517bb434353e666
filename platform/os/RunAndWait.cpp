#include "platform/os/RunAndWait.h"

#include <QEventLoop>
#include <QProcess>

namespace plat
{

bool runAndWait(const QString &program, const QStringList &arguments, const QString &workingFolder,
                WhileWaiting whileWaiting)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(-1))
        return false;

    if (whileWaiting == WhileWaiting::BlockEvents) {
        process.waitForFinished(-1);
        return true;
    }
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    return true;
}

} // namespace plat
