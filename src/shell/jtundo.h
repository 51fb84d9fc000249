#pragma once

#include <QString>
#include <QVector>

// One reversible step of an edit. Records of one step group are undone and
// redone together.
class JTUndoRec
{
public:
    virtual ~JTUndoRec() = default;

    // Appends a description of the step.
    virtual void report(QString& text) = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;

    int group = 0;
};

// The grouped undo store of a graphic. Records are added between OpenNew and
// CloseNew (one step group) and taken back between OpenForUndo/CloseForUndo
// or OpenForRedo/CloseForRedo. At most one of the three brackets is open at
// a time. The store owns every record in its two lists.
class JTUndo
{
public:
    // Results of the bracket operations.
    enum Result {
        Success = 0,
        OtherBracketOpen = 1,
        BracketNotOpen = 2,
        NothingToUndo = 4,
    };

    JTUndo() = default;
    ~JTUndo();
    JTUndo(const JTUndo&) = delete;
    JTUndo& operator=(const JTUndo&) = delete;

    int OpenNew();
    void AddRec(JTUndoRec* rec);
    int CloseNew();

    int OpenForUndo();
    JTUndoRec* GetUndoRec();
    int CloseForUndo();

    int OpenForRedo();
    JTUndoRec* GetRedoRec();
    int CloseForRedo();

    int GetNumUndo() const;
    int GetNumRedo() const;

    void ClearUndo();
    void SetRedoMode(bool on);
    QString UndoReport() const;
    void DeleteLastRec();
    void DeleteRedoList();
    void DeleteUndoList();

private:
    bool anyBracketOpen() const { return newOpen || undoOpen || redoOpen; }

    bool newOpen = false;
    bool undoOpen = false;
    bool redoOpen = false;
    int undoLevel = 0;
    int redoLevel = 0;
    int groupRecords = 0;
    bool redoDisabled = false;
    QVector<JTUndoRec*> undoList;
    QVector<JTUndoRec*> redoList;
};
