#pragma once
// How the design-time controls report to the designer window that owns them. A
// control never changes the selection or the design's other state itself: it sends
// a numbered notification, and the window answers.

class TSesPrvek;

// NotifyElement codes.
namespace ElementNote
{
inline constexpr int EndInsert = 4;      // back to the selection tool
inline constexpr int Focus = 5;          // make the element the current one
inline constexpr int Deselect = 7;       // take the element out of the selection
inline constexpr int AddToSelection = 8; // add the element to the selection
inline constexpr int Open = 12;          // double click on the element
inline constexpr int ArmedTool = 16;     // question: -1 while paste is armed, else the tool code (0 none)
inline constexpr int SelectedCount = 17; // question: how many elements are selected
inline constexpr int NextItem = 20;      // after an insert with Ctrl: keep the tool, next item
} // namespace ElementNote

// NotifyDesign codes.
namespace DesignNote
{
inline constexpr int Position = 1;       // X, Y of the dragged element
inline constexpr int Size = 2;           // Width, Height of the dragged element
inline constexpr int MoveSelection = 9;  // dX, dY: move the other selected elements
inline constexpr int RecordChange = 10;  // undo step (a `DesignStep`), 0
inline constexpr int BandOpen = 11;      // band index, 0: double click on a band
inline constexpr int MousePosition = 13; // X, Y in template units; -1, -1 off the free area
inline constexpr int BandHeight = 14;    // band index, new height
inline constexpr int BandPress = 128;    // + band index: X, Y of a press on the band's free area
} // namespace DesignNote

class TDesignNotify
{
public:
    virtual ~TDesignNotify() = default;
    virtual int NotifyElement(int code, TSesPrvek *element) = 0;
    // `sender` is the element control that sends code 9, so the window moves every
    // selected element but that one; null for every other code.
    virtual int NotifyDesign(int code, int a, int b, TSesPrvek *sender) = 0;
};
