#pragma once
// Qt's own texts (the standard buttons, the file dialog, the context menus of edits)
// in Czech, as the rest of the interface is.

class QString;
class QTranslator;

namespace plat
{

// Loads Qt's Czech translation from the folder (Qt's translations folder when empty)
// into the translator. False, and no error, when the folder holds none: Qt then
// speaks English.
bool loadQtCzechTranslation(QTranslator &translator, const QString &folder);

} // namespace plat
