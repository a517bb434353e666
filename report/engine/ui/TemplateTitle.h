#pragma once
// The title under which a template is offered: the description of its I,0 record.

#include <QString>

// The description of the first I,0 record of the template file; empty when the file
// has none or cannot be read. Reading stops at that record.
QString ReadTemplateTitle(const QString &fileName);
