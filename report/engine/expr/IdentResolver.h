#pragma once
// The one process-wide resolver through which expressions reach data fields (#),
// parameters (&) and report functions (@). Whoever evaluates installs its own
// first: the report before every generation run, the designer while a report is
// attached to it. The evaluator itself knows nothing of reports.

#include "report/engine/expr/TCalcType.h"

class IdentResolver
{
public:
    // Codes. Value requests get a cleared value to fill; name look-ups get the name
    // in Value.Text and answer the 0-based index or -1.
    static constexpr int kFieldIndexOfName = 2;
    static constexpr int kFunctionIndexOfName = 3;
    static constexpr int kParameterBase = 2000; // + parameter index
    static constexpr int kFieldBase = 4000;     // + field index
    static constexpr int kFunctionBase = 6000;  // + function index

    virtual ~IdentResolver();
    virtual int ResolveIdent(int code, TCalcType &value) = 0;

    // Makes `resolver` the process-wide one; nothing else changes it.
    static void Install(IdentResolver *resolver);
    // Null until someone installs a resolver, and again after it is destroyed.
    static IdentResolver *Installed();
};
