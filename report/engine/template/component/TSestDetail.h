#pragma once
// A sub-report: printed inside its master's body, its template is the master
// template's D<n> lines, n being its place among the master's details.

#include "report/engine/template/component/TSestavaD.h"

class TSestDetail : public TSestavaD
{
public:
    // Leaves the old master's details and joins the new one's; null detaches.
    void SetMasterSestava(TSestavaTyp *master) { AttachToMaster(master); }
    bool IsDetail() const override { return true; }
};
