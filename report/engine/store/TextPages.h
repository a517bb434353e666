#pragma once
// Typing the pages of a page store into the character grid, shared by writing text
// into a stream and printing on a text-only printer. Window events run before each
// page and between groups of elements, so that a progress box can set the cancel flag.

class TSestVystup;
class TZnakovePole;

// Lets window events run; nothing without an application.
void ProcessTextOutputEvents();

// Types every element of page `index` (0-based) into `grid`, moved by the offsets
// (1/100 inch). False, with the page left part typed, when `cancel` was set.
bool TypeTextPage(const TSestVystup &store, int index, TZnakovePole &grid, int offsetX, int offsetY,
                  bool &cancel);
