#pragma once
// Keeps the process's page setup as it was before a test and puts it back after.

#include "report/engine/page/PageSetup.h"

class PageSetupGuard
{
public:
    PageSetupGuard() : m_saved(PageSetup()) {}
    ~PageSetupGuard() { PageSetup() = m_saved; }
    PageSetupGuard(const PageSetupGuard &) = delete;
    PageSetupGuard &operator=(const PageSetupGuard &) = delete;

private:
    TPageSetup m_saved;
};
