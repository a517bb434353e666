#pragma once
// The identifier resolver of one report: parameters, data fields and report
// functions of the report it is bound to, as expressions reach them. A run installs
// it at its start and again before every evaluation of the functions; whoever took
// the resolver over (the designer) gives it back with InstallResolver.

#include "report/engine/expr/IdentResolver.h"

class TSestavaTyp;

class ReportResolver : public IdentResolver
{
public:
    explicit ReportResolver(TSestavaTyp &report) : m_report(report) {}
    int ResolveIdent(int code, TCalcType &value) override;

private:
    TSestavaTyp &m_report;
};

// Makes the report's own resolver (made on first use, kept by the report) the
// process-wide one.
void InstallResolver(TSestavaTyp &report);
