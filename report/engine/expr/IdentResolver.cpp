#include "report/engine/expr/IdentResolver.h"

namespace
{
IdentResolver *installedResolver = nullptr;
} // namespace

IdentResolver::~IdentResolver()
{
    // A report or designer that goes away must not leave expressions calling into it.
    if (installedResolver == this)
        installedResolver = nullptr;
}

void IdentResolver::Install(IdentResolver *resolver)
{
    installedResolver = resolver;
}

IdentResolver *IdentResolver::Installed()
{
    return installedResolver;
}
