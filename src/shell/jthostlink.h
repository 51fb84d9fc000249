#pragma once

#include <QObject>
#include <QString>

class JTEquationCollection;
class QSettings;
class QWidget;

// What the editor reads from and hands to host programs beyond the
// document: the instruction file that names a host document to attach to,
// the picture of an embedded object returned to the host, and the
// extraction of a word processor's equation objects.
class JTHostLink : public QObject
{
    Q_OBJECT

public:
    // `oleName` is the embedded object's name of the command line; the
    // lowering of the returned picture goes to `adjustSettings`.
    JTHostLink(QWidget* dialogParent, const QString& oleName, QSettings& adjustSettings);

    void setDocument(JTEquationCollection* document) { document_ = document; }

    // Reads and deletes the instruction file; answers the host document it
    // names when the file is a regular file of the user's own naming an
    // absolute path and `acting` (outside the object modes), else nothing.
    QString takeFileInstruction(bool acting);
    // Writes the selected equation's picture for the host at 720 dots per
    // inch, its part below the baseline padded to whole points, and saves
    // the lowering to "jteAdjust"; false when no equation is selected or
    // the picture cannot be made or written. A lowering that cannot be
    // saved leaves the picture, the user's edit, to the host, which places
    // it with the lowering it read last. A picture that cannot be made or
    // written, or a lowering not saved, tellReturnProblem tells the user;
    // `editSaved`: the object file holds the edit.
    bool writeReturnPicture(bool editSaved);
    // Keeps for tellReturnProblem that the edit does not reach the host,
    // which keeps the object as it was, `why` (a clause without a full
    // stop), and whether the object file holds the edit (`editSaved`).
    void noteNotReturned(const QString& why, bool editSaved);
    // Tells the user, in a message, what the last writeReturnPicture could
    // not hand the host, and why; nothing when it handed everything. The
    // return calls it once the host has its answer, which a message left
    // open would otherwise hold back.
    void tellReturnProblem();

signals:
    // The extraction has ended: the editor connects to Word.
    void extractedFromWord();

public slots:
    // Has Word open every equation object of its active document, so that
    // each is handed to the editor, and waits for the script to report that
    // it is done (at most the script runner's time limit). Its command is
    // hidden.
    void extractFromWordOLE();

private:
    // Saves the lowering of the returned picture, in points; keeps the
    // message for the user when it could not be saved, and why.
    void saveLowering(int lowering);

    QWidget* dialogParent;
    const QString& oleName;
    QSettings& adjustSettings;
    JTEquationCollection* document_ = nullptr;
    // The message of a picture not made or a lowering not saved, until it
    // is told.
    QString returnProblem;
};
