#pragma once
// Laying down a new, empty dBase table from field definitions. Every
// definition is checked before anything is written; the table is built beside
// the file it replaces and put in its place only when complete, so a refused
// definition or a failed write leaves an existing table as it was.

#include "dbf/file/DsCP.h"
#include "platform/data/FieldDefs.h"

#include <QString>

// A table with memo or blob fields gets an empty dBase IV memo file beside it,
// put in place with the table. Raises "Invalid field type" for a data type a
// table cannot hold, the engine's error
// for a name or size the file format refuses, and "Cannot open file" while
// another handle holds the table at path.
void DbfCreateTable(const QString &path, const plat::FieldDefs &defs, CP_TYPE codePage);
