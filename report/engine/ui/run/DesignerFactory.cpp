/*
 * Holds a single unowned factory pointer, null until registration; a later registration replaces
 * the earlier one without deleting it.
 */
#include "report/engine/ui/run/DesignerFactory.h"

namespace
{

TDesignerFactory *&registered()
{
    static TDesignerFactory *factory = nullptr;
    return factory;
}

} // namespace

void RegisterDesignerFactory(TDesignerFactory *factory)
{
    registered() = factory;
}

TDesignerFactory *RegisteredDesignerFactory()
{
    return registered();
}
