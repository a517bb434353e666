#pragma once
// The designer's undo history: whole-template snapshots, each named after the step
// that made it. The current entry equals the design; entries after it are the
// redo branch.

#include "report/engine/template/TPredloha.h"

#include <QString>
#include <memory>
#include <vector>

class TListVariant
{
public:
    static constexpr int kDefaultCapacity = 10;

    // One entry "Základní varianta" with an empty snapshot.
    TListVariant();

    int Count() const { return int(m_entries.size()); }
    int Kapacita() const { return m_kapacita; }
    int Aktualni() const { return m_aktualni; }
    const QString &Name(int index) const { return m_entries.at(size_t(index)).name; }

    TPredloha &GetVariant(int index) { return *m_entries.at(size_t(index)).snapshot; }
    TPredloha &GetCurrent() { return GetVariant(m_aktualni); }

    // At least 1; older steps are dropped before redo steps, the current one never.
    void SetCapacity(int capacity);
    // Drops the redo branch and, when full, the oldest entry; returns the new current
    // entry's empty snapshot.
    TPredloha &AddVariant(const QString &name);
    void KeepCurrentOnly();

    bool CanUndo() const { return m_aktualni > 0; }
    bool CanRedo() const { return m_aktualni < Count() - 1; }
    bool StepBack();
    bool StepForward();
    QString GetUndoCaption() const;
    QString GetRedoCaption() const;

    // The bytes the snapshots' texts take.
    qsizetype TextBytes() const;

private:
    struct Entry {
        QString name;
        std::unique_ptr<TPredloha> snapshot;
    };
    std::vector<Entry> m_entries;
    int m_kapacita = kDefaultCapacity;
    int m_aktualni = 0;
};

// The action codes of the designer's undo steps.
enum DesignStep : int {
    kStepInsert = 1,
    kStepFont = 2,
    kStepDelete = 3,
    kStepBandsAndGroups = 4,
    kStepBandHeight = 5,
    kStepText = 6,
    kStepMove = 7,
    kStepAlignment = 8,
    kStepFunctionEdit = 9,
    kStepFunctionAdd = 10,
    kStepFunctionDelete = 11,
    kStepCut = 12,
    kStepPaste = 13,
    kStepElementSettings = 14,
    kStepDetail = 15,
};

// The name of the step of an action code; empty for an unknown code.
QString StepName(int actionCode);
