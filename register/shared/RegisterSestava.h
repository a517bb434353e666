#pragma once
// A report of the register: its rows through a data source, its template read
// from the program folder, the report engine's settings file and the print
// job's title as every report of the register has them.

#include <QString>
#include <memory>

namespace plat
{
class DataSource;
}
class TSestava;

namespace dunra
{

std::unique_ptr<TSestava> registerSestava(plat::DataSource *source, const QString &templateName);

} // namespace dunra
