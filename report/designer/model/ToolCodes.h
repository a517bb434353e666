#pragma once
// The codes of the designer's toolbox: each insertable thing has one, which names
// the kind of element it makes and the item (field, parameter, system value,
// function or detail) the element shows.

#include <QString>

// Sets `kind` and `sourceIndex` for a tool code; leaves both untouched for a code
// that names no tool (0, 9 to 1999, 14000 and above).
void DecodeToolCode(int code, int &kind, int &sourceIndex);

class TSestavaTyp;

// "Grafický text" ... "Kreslicí plocha" for kinds 1-13, "Neznámý" for any other.
QString ElementKindCaption(int kind);

// Field `index` of `report` as the designer lists it: its label when the settings
// say so, else its name.
QString FieldCaption(const TSestavaTyp &report, int index);

// The name an element of `kind` showing item `index` of `report` goes by in hints:
// the field (its label when the settings say so), parameter, system value, function
// or detail it shows.
QString GetElementName(const TSestavaTyp &report, int kind, int index);

// The object name of the toolbox action that inserts an element of `kind` showing
// item `index` ("ActionDb" ...); a detail goes by the data-field tool. Null for a
// kind the toolbox does not insert.
const char *ElementToolAction(int kind, int index);
