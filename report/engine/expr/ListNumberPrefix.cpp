/*
 * Pads the number's digits with blanks to exactly three characters; a longer number loses its last
 * digits, so 1234 gives "123".
 */
#include "report/engine/expr/ListNumberPrefix.h"

QString ListNumberPrefix(int number)
{
    return QString::number(number).leftJustified(3, u' ', true);
}
