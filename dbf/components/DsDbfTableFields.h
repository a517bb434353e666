#pragma once
// The field definitions of a dBase table as its header describes them, one per
// field in file order. A name met before (ignoring case) becomes NAME_1,
// NAME_2, ... with the first counter that is free.

#include "dbf/file/DsDbApi.h"
#include "platform/data/FieldDefs.h"

plat::FieldDefs DbfFieldDefs(const TDsCustomHeader &header);
