/*
 * Runs another program and measures its time and memory, and reads this process's own memory
 * figures. Both kinds of memory figure come from the kernel's status files under /proc through
 * statusKiB, so this works on Linux. A child is started, polled until it ends, and its CPU time is
 * taken from the call that collects it.
 */
#include "bench/ProcessPeak.h"

#include <QFile>
#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char **environ;

namespace bench
{
namespace
{

// For "VmHWM:   5120 kB" the text after the key is trimmed and cut at the first blank, giving
// 5120. Returns -1 when the file cannot be read or has no such line.
long statusKiB(const QString &statusFile, const char *key)
{
    QFile status(statusFile);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').first().toLong();
    }
    return -1;
}

} // namespace

ChildRun runAndMeasure(const QString &program, const QStringList &arguments, const QString &outputFile)
{
    std::vector<std::string> texts{program.toStdString()};
    for (const QString &argument : arguments)
        texts.push_back(argument.toStdString());
    std::vector<char *> argv;
    // argv points into the strings of texts, so texts must not grow or change from here until the
    // program is started.
    for (std::string &text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string output = outputFile.isEmpty() ? std::string("/dev/null") : outputFile.toStdString();
    // Descriptor 1 alone is redirected; error messages still go where this process's go.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        throw std::runtime_error("cannot start " + program.toStdString());
    // The child's own peak: its rusage would also count this process's
    // memory, which it shared until it started the program.
    const QString childStatus = QStringLiteral("/proc/%1/status").arg(pid);
    long peak = 0;
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        // A sample taken when the child has just ended can be -1; std::max then keeps the earlier
        // peak. A child that ends before the first sample leaves 0.
        peak = std::max(peak, statusKiB(childStatus, "VmHWM:"));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const auto seconds = [](const timeval &time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    // A child ended by a signal has no exit status and is reported as -1.
    return ChildRun{elapsed.count(), seconds(usage.ru_utime) + seconds(usage.ru_stime), peak,
                    WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

long residentKiB()
{
    return statusKiB(QStringLiteral("/proc/self/status"), "VmRSS:");
}

long peakResidentKiB()
{
    return statusKiB(QStringLiteral("/proc/self/status"), "VmHWM:");
}

bool resetPeakResident()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

} // namespace bench
