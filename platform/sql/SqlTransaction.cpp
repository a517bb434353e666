#include "platform/sql/SqlTransaction.h"

#include "platform/error/EDatabaseError.h"
#include "platform/sql/SqlConnection.h"

namespace plat
{

SqlTransaction::SqlTransaction(SqlConnection &connection) : m_connection(connection)
{
    m_connection.beginTransaction();
}

SqlTransaction::~SqlTransaction()
{
    if (m_done)
        return;
    try {
        m_connection.rollback();
    } catch (const EDatabaseError &) {
        // Only a broken connection refuses the rollback, and the server drops
        // the change with it; the error that brought us here is the one to show.
    }
}

void SqlTransaction::commit()
{
    m_done = true;
    m_connection.commit();
}

} // namespace plat
