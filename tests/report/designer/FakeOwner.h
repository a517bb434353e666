#pragma once
// The designer window as the design-time controls see it: it records every
// notification, answers the armed-tool question from a field and keeps the elements
// its controls show.

#include "report/designer/DesignNotify.h"
#include "report/engine/template/TSiReportElement.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <vector>

struct Note {
    enum Entry { Element, Design } entry;
    int code = 0;
    int a = 0, b = 0;
    const TSesPrvek *element = nullptr; // the element, or the sender of code 9
    bool operator==(const Note &) const = default;
};

inline Note elementNote(int code, const TSesPrvek *element = nullptr)
{
    return {Note::Element, code, 0, 0, element};
}

inline Note designNote(int code, int a, int b, const TSesPrvek *sender = nullptr)
{
    return {Note::Design, code, a, b, sender};
}

inline std::ostream &operator<<(std::ostream &os, const Note &n)
{
    return os << (n.entry == Note::Element ? "Element(" : "Design(") << n.code << ", " << n.a << ", " << n.b
              << ", " << n.element << ')';
}

class FakeOwner : public TDesignNotify
{
public:
    int NotifyElement(int code, TSesPrvek *element) override
    {
        notes.push_back(elementNote(code, element));
        return code == ElementNote::ArmedTool ? armedTool : 0;
    }
    int NotifyDesign(int code, int a, int b, TSesPrvek *sender) override
    {
        notes.push_back(designNote(code, a, b, sender));
        return 0;
    }

    // The notes but the questions and mouse positions that every move sends.
    std::vector<Note> actions() const
    {
        std::vector<Note> kept;
        std::copy_if(notes.begin(), notes.end(), std::back_inserter(kept), [](const Note &n) {
            return !(n.entry == Note::Element && n.code == ElementNote::ArmedTool) &&
                   !(n.entry == Note::Design && n.code == DesignNote::MousePosition);
        });
        return kept;
    }
    // The notes with this entry and code.
    std::vector<Note> only(Note::Entry entry, int code) const
    {
        std::vector<Note> kept;
        std::copy_if(notes.begin(), notes.end(), std::back_inserter(kept),
                     [&](const Note &n) { return n.entry == entry && n.code == code; });
        return kept;
    }

    // An element for a control to show, kept as long as the owner, as the design keeps
    // the elements its controls show.
    TSiReportElement &newElement(TSestavaTyp *report = nullptr)
    {
        elements.push_back(std::make_unique<TSiReportElement>(report));
        return *elements.back();
    }

    std::vector<Note> notes;
    int armedTool = 0;
    std::vector<std::unique_ptr<TSiReportElement>> elements;
};
