#pragma once
// Collects what goes to the error report while it lives.

#include "platform/data/ErrorReport.h"

#include <QStringList>

class ReportedErrors
{
public:
    ReportedErrors()
        : m_previous(plat::setErrorReporter([this](const QString &message) { messages.append(message); }))
    {
    }
    ~ReportedErrors() { plat::setErrorReporter(m_previous); }
    ReportedErrors(const ReportedErrors &) = delete;
    ReportedErrors &operator=(const ReportedErrors &) = delete;

    QStringList messages;

private:
    plat::ErrorReporter m_previous;
};
