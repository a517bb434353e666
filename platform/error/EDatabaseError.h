#pragma once
// The one failure kind of the system: a message text for the user. Ini files,
// downloads and the data layer raise it; the DBF engine's errors and the SQL
// layer's errors derive from it.

#include <QString>
#include <stdexcept>

namespace plat
{

class EDatabaseError : public std::runtime_error
{
public:
    explicit EDatabaseError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

} // namespace plat
