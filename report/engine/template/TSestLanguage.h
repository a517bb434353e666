#pragma once

// The code page that character-mode output is written in. The values 1 to 4 are the
// columns of the letter table that converts the report's Czech letters; they are
// stored in forms and settings by their number, so the order is fixed.
enum TSestLanguage : int {
    slUndefined = 0, // no conversion
    slASCII = 1,     // letters without their accents
    slCP867 = 2,     // Kamenický
    slCP852 = 3,     // Latin 2 of the DOS era
    slCP1250 = 4,    // Windows-1250
};
