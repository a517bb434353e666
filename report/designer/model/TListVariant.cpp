/*
 * Keeps a linear undo history as a list of snapshots with a current position, and names the steps
 * for the undo and redo captions. Stepping moves only the position; the caller then takes the
 * content from GetCurrent. The list is never empty and the position always lies inside it.
 */
#include "report/designer/model/TListVariant.h"

TListVariant::TListVariant()
{
    m_entries.push_back({QStringLiteral("Základní varianta"), std::make_unique<TPredloha>()});
}

void TListVariant::SetCapacity(int capacity)
{
    m_kapacita = std::max(capacity, 1);
    // With 5 entries, position 1 and a capacity of 2, one older entry goes first and the position
    // becomes 0, then two redo entries go from the end.
    while (Count() > m_kapacita && m_aktualni > 0) {
        m_entries.erase(m_entries.begin());
        --m_aktualni;
    }
    while (Count() > m_kapacita && Count() - 1 > m_aktualni)
        m_entries.pop_back();
}

TPredloha &TListVariant::AddVariant(const QString &name)
{
    // The redo branch is cut first, so the current entry is the last one and its position alone
    // tells whether the list is full.
    m_entries.resize(size_t(m_aktualni) + 1);
    if (m_aktualni >= m_kapacita - 1)
        m_entries.erase(m_entries.begin());
    m_entries.push_back({name, std::make_unique<TPredloha>()});
    m_aktualni = Count() - 1;
    return *m_entries.back().snapshot;
}

void TListVariant::KeepCurrentOnly()
{
    m_entries.resize(size_t(m_aktualni) + 1);
    m_entries.erase(m_entries.begin(), m_entries.begin() + m_aktualni);
    m_aktualni = 0;
}

bool TListVariant::StepBack()
{
    if (!CanUndo())
        return false;
    --m_aktualni;
    return true;
}

bool TListVariant::StepForward()
{
    if (!CanRedo())
        return false;
    ++m_aktualni;
    return true;
}

QString TListVariant::GetUndoCaption() const
{
    // An entry carries the name of the step that led to it, so undo names the current entry and
    // redo the next one.
    return CanUndo() ? QStringLiteral("Zrušit ") + Name(m_aktualni) : QStringLiteral("Zrušit změny");
}

QString TListVariant::GetRedoCaption() const
{
    return CanRedo() ? QStringLiteral("Znovu ") + Name(m_aktualni + 1) : QStringLiteral("Znovu změny");
}

qsizetype TListVariant::TextBytes() const
{
    qsizetype bytes = 0;
    for (const Entry &entry : m_entries) {
        for (const QString &line : entry.snapshot->Lines())
            bytes += line.size() * qsizetype(sizeof(QChar));
    }
    return bytes;
}

QString StepName(int actionCode)
{
    static const char *const names[] = {
        "vložení prvku",      "změna písma",     "zrušení prvku",  "nastavení oddílů a skupin",
        "změna výšky oddílu", "změna textu",     "posun prvku",    "změna zarovnávání",
        "oprava funkce",      "přidání funkce",  "zrušení funkce", "vystřižení do úschovy",
        "vložení z úschovy",  "nastavení prvku", "změna detailu",
    };
    if (actionCode < 1 || actionCode > int(std::size(names)))
        return QString();
    return QString::fromUtf8(names[actionCode - 1]);
}
