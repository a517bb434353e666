#pragma once
// The file behind one entry of the template picker.

#include <QString>

struct TSouborPredlohy {
    // Relative to the template folder, as the report's ReportName takes it.
    QString FileName;
};
