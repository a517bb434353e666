#pragma once
// The colour chooser of the designer: the 16 palette colours by name.

class QComboBox;

// A combo of the 16 palette colours, "černá" ... "bílá", each with its colour; the
// item index is the palette index.
QComboBox *newColourCombo(const char *name);
