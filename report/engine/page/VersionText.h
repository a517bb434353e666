#pragma once

#include <QString>

// "Verze 6.40.1 ze dne 04.02.2002": the report engine's version, as the designer's
// start-up notice shows it.
QString GetVersionText();
