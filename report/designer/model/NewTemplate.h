#pragma once
// The template that the new-template wizard designs: a title, the date, the chosen
// fields with or without labels in columns or in rows, closing lines and the page
// number, placed with the designer's new-element defaults on the printable page.

#include <QString>
#include <vector>

class TPredloha;
class TSestavaTyp;
struct TDesignerSettings;

// A field as the wizard's lists hold it: its name and its place among the report's
// fields when the lists were filled.
struct TChosenField {
    QString Name;
    int Index = -1;
};

struct TNewTemplateChoices {
    std::vector<TChosenField> Fields; // in output order
    bool Sloupec = true;              // columns; rows otherwise
    bool SledovatPodle = false;       // fields referred to by name
    bool PopisyPolozek = true;        // a label for each field
    bool PopisyTextem = false;        // labels as fixed text
};

// True when a field of the narrowest width (3) fits on a printable width `printWidth`:
// beside its label in the row layouts.
bool NewTemplateHasRoom(const TDesignerSettings &settings, bool sloupec, int printWidth);

// Appends the element lines of the chosen layout (a detail report gets the detail
// layouts) to `text`, then inserts the five section lines at its top. Chosen fields
// no longer among the report's fields give no lines. Call only when
// NewTemplateHasRoom holds.
void GenerateNewTemplate(TPredloha &text, TSestavaTyp &report, const TDesignerSettings &settings,
                         const TNewTemplateChoices &choices, int printWidth, int printHeight);
