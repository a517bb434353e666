#pragma once
// One change of several statements: the transaction begins with the object and
// is rolled back when the object goes without commit(), also when a statement
// raised on the way.

namespace plat
{

class SqlConnection;

class SqlTransaction
{
public:
    explicit SqlTransaction(SqlConnection &connection);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction &) = delete;
    SqlTransaction &operator=(const SqlTransaction &) = delete;

    void commit();

private:
    SqlConnection &m_connection;
    bool m_done = false;
};

} // namespace plat
