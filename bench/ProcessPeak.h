#pragma once
// Time and peak memory of work in this process and of another program.

#include <QString>
#include <QStringList>

namespace bench
{

struct ChildRun {
    double seconds = 0;
    // The child's own CPU time, user and system.
    double cpuSeconds = 0;
    // The child's peak resident memory, sampled every millisecond.
    long peakKiB = 0;
    int exitStatus = -1;
};

// Runs the program with its output into `outputFile` (thrown away when empty) and waits for it.
ChildRun runAndMeasure(const QString &program, const QStringList &arguments, const QString &outputFile = {});

// This process's resident memory now and its peak since the last reset.
long residentKiB();
long peakResidentKiB();
// Starts a new peak from the memory resident now; false where the system cannot.
bool resetPeakResident();

} // namespace bench
