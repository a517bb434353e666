#pragma once
// The tolerant reading of parameters, field texts and list items as numbers: either
// decimal separator is accepted, anything that is not a plain number gives 0.

#include <QString>

double TextToFloat(const QString &text);
