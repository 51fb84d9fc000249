/*
 * Keeps grouped undo and redo stacks. OpenNew raises undoLevel and AddRec stamps each record with
 * it; undo moves records of the top group onto the redo list, and redo moves them back. A caller
 * opens a bracket, takes records one at a time until null comes back, and closes the bracket, and
 * it is the close that moves the level. The redo list is deleted by the next OpenNew.
 */
#include "shell/jtundo.h"

JTUndo::~JTUndo()
{
    ClearUndo();
}

int JTUndo::OpenNew()
{
    if (anyBracketOpen())
        return OtherBracketOpen;
    newOpen = true;
    groupRecords = 0;
    ++undoLevel;
    DeleteRedoList();
    return Success;
}

void JTUndo::AddRec(JTUndoRec* rec)
{
    if (!newOpen || !rec)
        return;
    rec->group = undoLevel;
    undoList.append(rec);
    ++groupRecords;
}

int JTUndo::CloseNew()
{
    if (!newOpen)
        return BracketNotOpen;
    newOpen = false;
    // An empty group gives back its level, so OpenNew followed by CloseNew with no AddRec leaves
    // GetNumUndo as it was.
    if (groupRecords == 0)
        --undoLevel;
    return Success;
}

int JTUndo::OpenForUndo()
{
    if (anyBracketOpen())
        return OtherBracketOpen;
    undoOpen = true;
    // The bracket opens even when there is nothing to undo, so the caller still has to close it.
    return undoLevel == 0 ? NothingToUndo : Success;
}

JTUndoRec* JTUndo::GetUndoRec()
{
    // Only records stamped with the current level come out. With groups 1, 1, 2 at level 2, one
    // record is returned, then null.
    if (!undoOpen || undoList.isEmpty() || undoList.last()->group != undoLevel)
        return nullptr;
    JTUndoRec* rec = undoList.takeLast();
    // With redo off, the taken record is on neither list, so the caller owns it.
    if (!redoDisabled) {
        redoList.append(rec);
        redoLevel = rec->group;
    }
    return rec;
}

int JTUndo::CloseForUndo()
{
    if (!undoOpen)
        return BracketNotOpen;
    undoOpen = false;
    // Never below 0: closing an empty undo bracket must not leave a level
    // that claims there is something to undo.
    if (undoLevel > 0)
        --undoLevel;
    return Success;
}

int JTUndo::OpenForRedo()
{
    // When another bracket is open or redo is off, the result is still Success but redoOpen stays
    // false, so GetRedoRec returns null.
    if (!anyBracketOpen() && !redoDisabled)
        redoOpen = true;
    return Success;
}

JTUndoRec* JTUndo::GetRedoRec()
{
    if (!redoOpen || redoDisabled || redoList.isEmpty() || redoList.last()->group != redoLevel)
        return nullptr;
    JTUndoRec* rec = redoList.takeLast();
    undoList.append(rec);
    undoLevel = rec->group;
    return rec;
}

int JTUndo::CloseForRedo()
{
    if (redoOpen) {
        redoOpen = false;
        // redoLevel moves up one group only after a redo bracket, which points GetRedoRec at the
        // next undone group.
        ++redoLevel;
    }
    return Success;
}

int JTUndo::GetNumUndo() const
{
    return undoLevel;
}

int JTUndo::GetNumRedo() const
{
    return redoList.isEmpty() ? 0 : redoLevel - undoLevel;
}

void JTUndo::ClearUndo()
{
    DeleteUndoList();
    newOpen = undoOpen = redoOpen = false;
    undoLevel = 0;
    redoLevel = 0;
    DeleteRedoList();
}

void JTUndo::SetRedoMode(bool on)
{
    redoDisabled = !on;
}

QString JTUndo::UndoReport() const
{
    QString text;
    for (JTUndoRec* rec : undoList)
        rec->report(text);
    return text;
}

void JTUndo::DeleteLastRec()
{
    if (undoList.isEmpty() || undoList.last()->group != undoLevel)
        return;
    delete undoList.takeLast();
    if (undoLevel > 0)
        --undoLevel;
}

void JTUndo::DeleteRedoList()
{
    qDeleteAll(redoList);
    redoList.clear();
}

void JTUndo::DeleteUndoList()
{
    qDeleteAll(undoList);
    undoList.clear();
}
